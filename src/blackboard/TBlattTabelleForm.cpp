/*
 * Builds the dialog for a free table sheet: rows and columns with step buttons, two colour
 * buttons, and a check box that shows or hides a group of four margin fields. The widgets are
 * created once and never reset, so each run of Ausfuehren starts from the previous values. Werte
 * reads every field and passes the result through BlattTabelleBegrenzen. Ausfuehren returns those
 * values only on OK. Knopf finds buttons by the object names set here.
 */
#include "blackboard/TBlattTabelleForm.h"

#include "blackboard/TBlattAnzahlForm.h"
#include "platform/Farbwahl.h"
#include "platform/QtDialogknoepfe.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kalumo {

namespace {

// The amount that + adds and - takes away.
constexpr int kSchritt = 1;

} // namespace

TBlattTabelleForm::TBlattTabelleForm(Farbwahl &farbwahl, QWidget *parent)
    : QDialog(parent)
    , m_farbwahl(farbwahl)
{
    setObjectName(QStringLiteral("BlattTabelleForm"));
    setWindowTitle(QStringLiteral("Blatt mit Tabelle"));
    auto *gruppe = new QGroupBox(QStringLiteral(" &Tabellengröße und -farbe "), this);
    auto *raster = new QGridLayout(gruppe);
    // Builds one labelled row with a spin box, + and -. Object names follow the given name:
    // "Zeilen" gives ZeilenEdit, ZeilenPlusBtn and ZeilenMinusBtn.
    auto zahlzeile = [&](int zeile, const char *text, const char *name, int wert) {
        auto *feld = new QSpinBox(gruppe);
        feld->setObjectName(QString::fromUtf8(name) + QStringLiteral("Edit"));
        feld->setRange(1, kBlattTabelleMax);
        feld->setValue(wert);
        auto *l = new QLabel(QString::fromUtf8(text), gruppe);
        l->setBuddy(feld);
        auto *plus = new QPushButton(QStringLiteral("+"), gruppe);
        plus->setObjectName(QString::fromUtf8(name) + QStringLiteral("PlusBtn"));
        auto *minus = new QPushButton(QStringLiteral("-"), gruppe);
        minus->setObjectName(QString::fromUtf8(name) + QStringLiteral("MinusBtn"));
        for (QPushButton *k : {plus, minus}) {
            k->setFixedWidth(28);
            // Not auto-default, so pressing Enter in the dialog does not press + or -.
            k->setAutoDefault(false);
        }
        // setValue clamps to the spin box range, so + at kBlattTabelleMax and - at 1 change
        // nothing.
        connect(plus, &QPushButton::clicked, feld, [feld] { feld->setValue(feld->value() + kSchritt); });
        connect(minus, &QPushButton::clicked, feld, [feld] { feld->setValue(feld->value() - kSchritt); });
        raster->addWidget(l, zeile, 0);
        raster->addWidget(feld, zeile, 1);
        raster->addWidget(plus, zeile, 2);
        raster->addWidget(minus, zeile, 3);
        return feld;
    };
    // Starting values for the first opening: 6 rows and 3 columns.
    m_zeilen = zahlzeile(0, "&Zeilen:", "Zeilen", 6);
    m_spalten = zahlzeile(1, "&Spalten:", "Spalten", 3);
    auto farbzeile = [&](int zeile, const char *text, const char *name) {
        auto *k = new QPushButton(gruppe);
        k->setObjectName(QString::fromUtf8(name));
        k->setAutoDefault(false);
        auto *l = new QLabel(QString::fromUtf8(text), gruppe);
        l->setBuddy(k);
        raster->addWidget(l, zeile, 0);
        // The colour button spans the field column and both step columns.
        raster->addWidget(k, zeile, 1, 1, 3);
        return k;
    };
    m_linieKnopf = farbzeile(2, "&Linienfarbe:", "LinienfarbeBtn");
    m_grundKnopf = farbzeile(3, "&Hintergrundfarbe:", "HintergrundfarbeBtn");
    FarbknopfZeigen(m_linieKnopf, m_linie);
    FarbknopfZeigen(m_grundKnopf, m_grund);
    connect(m_linieKnopf, &QPushButton::clicked, this,
            [this] { farbeWaehlen(m_linie, m_linieKnopf, QStringLiteral("Linienfarbe")); });
    connect(m_grundKnopf, &QPushButton::clicked, this,
            [this] { farbeWaehlen(m_grund, m_grundKnopf, QStringLiteral("Hintergrundfarbe")); });

    m_freiraum = new QCheckBox(QStringLiteral("&Freiraum um die Tabelle einstellen"), this);
    m_freiraum->setObjectName(QStringLiteral("FreiraumCheck"));
    m_raenderGruppe = new QGroupBox(QStringLiteral(" Freiraum "), this);
    m_raenderGruppe->setObjectName(QStringLiteral("FreiraumGruppe"));
    auto *raenderRaster = new QGridLayout(m_raenderGruppe);
    const char *randTexte[] = {"Links:", "Rechts:", "Oben:", "Unten:"};
    // Two margins per row: Links and Rechts in row 0, Oben and Unten in row 1. Each label sits in
    // an even column with its field to the right. The fields are named Rand0Edit to Rand3Edit in
    // this order.
    for (int i = 0; i < 4; ++i) {
        auto *feld = new QSpinBox(m_raenderGruppe);
        feld->setRange(0, 100);
        // Each margin starts at 5 % within 0..100.
        feld->setValue(5);
        feld->setSuffix(QStringLiteral(" %"));
        feld->setObjectName(QStringLiteral("Rand%1Edit").arg(i));
        auto *l = new QLabel(QString::fromUtf8(randTexte[i]), m_raenderGruppe);
        l->setBuddy(feld);
        raenderRaster->addWidget(l, i / 2, (i % 2) * 2);
        raenderRaster->addWidget(feld, i / 2, (i % 2) * 2 + 1);
        m_raender[size_t(i)] = feld;
    }
    // Hidden until the box is ticked; the box starts unticked, so the two agree from the start.
    m_raenderGruppe->setVisible(false);
    // the dialog grows by the margin group while the box is on
    connect(m_freiraum, &QCheckBox::toggled, m_raenderGruppe, &QWidget::setVisible);

    QPushButton *abbrechen = nullptr;
    QHBoxLayout *knoepfe = OkAbbrechenZeile(this, m_ok, abbrechen);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gruppe);
    layout->addWidget(m_freiraum);
    layout->addWidget(m_raenderGruppe);
    layout->addLayout(knoepfe);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QPushButton *TBlattTabelleForm::Knopf(const QString &name) const
{
    // findChild searches all descendants, so buttons inside the group box are found too; returns
    // nullptr for an unknown name.
    return findChild<QPushButton *>(name);
}

void TBlattTabelleForm::farbeWaehlen(QRgb &farbe, QPushButton *knopf, const QString &titel)
{
    QRgb neu = farbe;
    if (!m_farbwahl.Waehlen(neu, titel))
        return;
    // Cancel keeps the colour; an accepted one is stored opaque.
    farbe = neu | 0xFF000000u;
    FarbknopfZeigen(knopf, farbe);
}

BlattTabelleWerte TBlattTabelleForm::Werte() const
{
    BlattTabelleWerte w;
    w.Zeilen = m_zeilen->value();
    w.Spalten = m_spalten->value();
    w.Linienfarbe = m_linie;
    w.Hintergrund = m_grund;
    // The index order follows the order the fields were created: left, right, top, bottom.
    for (int i = 0; i < 4; ++i)
        w.Raender[size_t(i)] = m_raender[size_t(i)]->value();
    // Clamping happens here, so Werte and Ausfuehren give back the same bounded values.
    return BlattTabelleBegrenzen(w);
}

bool TBlattTabelleForm::Ausfuehren(BlattTabelleWerte &werte)
{
    // Focus goes to the rows field every time the dialog opens.
    m_zeilen->setFocus();
    if (exec() != QDialog::Accepted)
        return false;
    werte = Werte();
    return true;
}

} // namespace kalumo
