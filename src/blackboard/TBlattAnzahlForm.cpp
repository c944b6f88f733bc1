/*
 * Builds the dialog that asks for the count and colours of a free sheet kind, plus the helper that
 * paints a colour swatch onto a button. Ausfuehren first calls Fuellen to set the caption and
 * count from vorgaben, then runs the dialog modally. Only on OK does it pass the count through
 * vorgaben.Merken and hand back the colours. The colours live in the dialog object, so a choice
 * carries over to the next opening, even after cancel.
 */
#include "blackboard/TBlattAnzahlForm.h"

#include "platform/Farbwahl.h"
#include "platform/QtDialogknoepfe.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kalumo {

namespace {

constexpr int kAnzahlMax = 200;
const QSize kFarbfeld(48, 16);

} // namespace

void FarbknopfZeigen(QPushButton *knopf, QRgb farbe)
{
    QImage b(kFarbfeld, QImage::Format_ARGB32);
    // Alpha is forced to opaque so that a colour with zero alpha still shows.
    b.fill(QColor::fromRgba(farbe | 0xFF000000u));
    {
        // The painter is scoped so it is finished with the image before the image becomes the
        // icon. The frame is drawn at width−1 and height−1 so it stays inside the 48×16 swatch.
        QPainter p(&b);
        p.setPen(Qt::darkGray);
        p.drawRect(0, 0, b.width() - 1, b.height() - 1);
    }
    knopf->setIcon(QIcon(QPixmap::fromImage(b)));
    knopf->setIconSize(kFarbfeld);
}

TBlattAnzahlForm::TBlattAnzahlForm(Farbwahl &farbwahl, QWidget *parent)
    : QDialog(parent)
    , m_farbwahl(farbwahl)
{
    setObjectName(QStringLiteral("BlattAnzahlForm"));
    auto *gruppe = new QGroupBox(QStringLiteral(" Freie Eingabe "), this);
    m_anzahl = new QSpinBox(gruppe);
    m_anzahl->setObjectName(QStringLiteral("AnzahlEdit"));
    // The box allows 1..200; Merken later clamps the value to the kind's own range.
    m_anzahl->setRange(1, kAnzahlMax);
    m_linieKnopf = new QPushButton(gruppe);
    m_linieKnopf->setObjectName(QStringLiteral("LinienfarbeBtn"));
    m_grundKnopf = new QPushButton(gruppe);
    m_grundKnopf->setObjectName(QStringLiteral("HintergrundfarbeBtn"));
    auto *formular = new QFormLayout(gruppe);
    // Each label is the buddy of its field, so the & letter in its text moves focus to that field.
    auto zeile = [&](const char *text, QWidget *feld) {
        auto *l = new QLabel(QString::fromUtf8(text), gruppe);
        l->setBuddy(feld);
        formular->addRow(l, feld);
    };
    zeile("&Anzahl:", m_anzahl);
    zeile("&Linienfarbe:", m_linieKnopf);
    zeile("&Hintergrundfarbe:", m_grundKnopf);
    knopfFaerben(m_linieKnopf, m_linie);
    knopfFaerben(m_grundKnopf, m_grund);
    connect(m_linieKnopf, &QPushButton::clicked, this, [this] { farbeWaehlen(m_linie, m_linieKnopf); });
    connect(m_grundKnopf, &QPushButton::clicked, this, [this] { farbeWaehlen(m_grund, m_grundKnopf); });

    QPushButton *abbrechen = nullptr;
    QHBoxLayout *knoepfe = OkAbbrechenZeile(this, m_ok, abbrechen);
    // Only OK is connected here.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gruppe);
    layout->addLayout(knoepfe);
    // The dialog takes the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TBlattAnzahlForm::knopfFaerben(QPushButton *knopf, QRgb farbe)
{
    FarbknopfZeigen(knopf, farbe);
}

void TBlattAnzahlForm::farbeWaehlen(QRgb &farbe, QPushButton *knopf)
{
    QRgb neu = farbe;
    // The button pointer decides the title of the colour dialog.
    const QString titel = knopf == m_linieKnopf ? QStringLiteral("Linienfarbe") : QStringLiteral("Hintergrundfarbe");
    if (!m_farbwahl.Waehlen(neu, titel))
        return;
    // A cancelled choice returns early and keeps the colour. An accepted one is made opaque before
    // it is stored and shown.
    farbe = neu | 0xFF000000u;
    knopfFaerben(knopf, farbe);
}

void TBlattAnzahlForm::Fuellen(int art, const BlattVorgaben &vorgaben)
{
    setWindowTitle(BlattArtTitel(art));
    m_anzahl->setValue(vorgaben.Zahl(art));
    m_anzahl->selectAll();
    m_anzahl->setFocus();
}

bool TBlattAnzahlForm::Ausfuehren(int art, BlattVorgaben &vorgaben, int &anzahl, QRgb &linie, QRgb &hintergrund)
{
    Fuellen(art, vorgaben);
    if (exec() != QDialog::Accepted)
        return false;
    // The value handed back is the one Merken returns, which can differ from the spin box value.
    anzahl = vorgaben.Merken(art, m_anzahl->value());
    linie = m_linie;
    hintergrund = m_grund;
    return true;
}

} // namespace kalumo
