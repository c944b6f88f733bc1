/*
 * Builds the dialog that asks for one scale factor and one offset per axis, applied to all
 * captions and info points relative to the base image. The constructor creates the four spin
 * boxes, places them with operator labels so that each grid row reads as a formula, adds a drawn
 * sketch of the base image's corner coordinates and an OK/cancel row, and finally resets the
 * fields to the identity. Werte reads the four fields back into a Transformation, and
 * Zuruecksetzen can be called again before a later showing.
 */
#include "authoring/TObjtransForm.h"

#include "platform/QtDialogknoepfe.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kalumo {

namespace {

constexpr double kFaktorGrenze = 100.0; // a factor beyond this throws every object off the page
// Three decimals, so a factor of one is shown as 1,000 and steps of 0.1 or finer can be entered.
constexpr int kFaktorStellen = 3;

// The sketch: the base image from (0 | 0) to (10000 | 10000).
class Skizze : public QWidget
{
public:
    // The fixed size keeps the sketch from stretching with the grid column it spans; the drawing
    // coordinates below assume exactly 230 by 150 pixels.
    explicit Skizze(QWidget *eltern) : QWidget(eltern) { setFixedSize(230, 150); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, true);
        // The base image is drawn as a 150 by 100 rectangle inset from the top left, leaving room
        // for the corner labels above and below it.
        const QRect bild(34, 22, 150, 100);
        p.fillRect(bild, QColor(0xE8, 0xEE, 0xF6));
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
        p.drawRect(bild);
        p.drawText(bild, Qt::AlignCenter, QStringLiteral("Basisbild"));
        p.drawText(QRect(0, 2, 120, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("(0 | 0)"));
        // This rectangle right-aligns the bottom-right label under the image: its x is 230 - 130 =
        // 100, so its right edge is at 228, and its y is bild.bottom() + 4 = 121 + 4 = 125.
        p.drawText(QRect(width() - 130, bild.bottom() + 4, 128, 18), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("(10000 | 10000)"));
    }
};

QDoubleSpinBox *faktorFeld(QWidget *eltern)
{
    auto *f = new QDoubleSpinBox(eltern);
    // With the German locale the field shows and accepts a decimal comma, as in 1,000.
    f->setLocale(QLocale(QLocale::German, QLocale::Germany));
    f->setDecimals(kFaktorStellen);
    // The range is symmetric, so a negative factor such as -1 mirrors positions (x' = -x) before
    // the offset is added.
    f->setRange(-kFaktorGrenze, kFaktorGrenze);
    f->setSingleStep(0.1);
    return f;
}

QSpinBox *versatzFeld(QWidget *eltern)
{
    auto *f = new QSpinBox(eltern);
    // The offset is bounded by the same shared position constant in both directions and steps by
    // the editor's normal step.
    f->setRange(-kPositionEinheiten, kPositionEinheiten);
    f->setSingleStep(kSchrittNormal);
    return f;
}

} // namespace

TObjtransForm::TObjtransForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ObjtransForm"));
    setWindowTitle(QStringLiteral("Beschriftungen/Infopunkte transformieren"));
    auto *einleitung = new QLabel(QStringLiteral("Hiermit können alle Beschriftungen und Infopunkte als ganzes bzgl. "
                                                 "des Basisbildes skaliert und verschoben werden."),
                                  this);
    einleitung->setWordWrap(true);
    auto *gruppe = new QGroupBox(QStringLiteral(" Transformation"), this);
    auto *gitter = new QGridLayout(gruppe);
    m_fakX = faktorFeld(gruppe);
    m_fakY = faktorFeld(gruppe);
    m_offsetX = versatzFeld(gruppe);
    m_offsetY = versatzFeld(gruppe);
    m_fakX->setObjectName(QStringLiteral("FakXEdit"));
    m_fakY->setObjectName(QStringLiteral("FakYEdit"));
    m_offsetX->setObjectName(QStringLiteral("OffsetXEdit"));
    m_offsetY->setObjectName(QStringLiteral("OffsetYEdit"));
    // Each call fills one grid row: the target label, the factor, the multiply-and-add label and
    // the offset in columns 0 to 3, so the row reads as x' := factor × x + offset.
    auto zeile = [&](int z, const QString &links, QDoubleSpinBox *faktor, const QString &mitte, QSpinBox *versatz) {
        gitter->addWidget(new QLabel(links, gruppe), z, 0);
        gitter->addWidget(faktor, z, 1);
        gitter->addWidget(new QLabel(mitte, gruppe), z, 2);
        gitter->addWidget(versatz, z, 3);
    };
    zeile(0, QStringLiteral("x' :="), m_fakX, QStringLiteral("× x  +"), m_offsetX);
    zeile(1, QStringLiteral("y' :="), m_fakY, QStringLiteral("× y  +"), m_offsetY);
    // The sketch spans rows 0 to 2 in column 4; row 2 holds nothing else and gets all the stretch,
    // which keeps the two formula rows at the top.
    gitter->addWidget(new Skizze(gruppe), 0, 4, 3, 1);
    gitter->setRowStretch(2, 1);
    auto *hinweis = new QLabel(QStringLiteral("Hinweis: Inhalte eines anderen Dokumententyps (Lückentexte, "
                                              "Einzelfragen, Multiple-Choice-Fragen) werden nach Aufruf des "
                                              "entsprechenden Menüpunkts automatisch ausgerichtet. "),
                               this);
    hinweis->setWordWrap(true);
    // The connect on the next line needs m_ok to be set by this call.
    QHBoxLayout *knoepfe = OkAbbrechenZeile(this, m_ok, m_abbrechen);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *spalte = new QVBoxLayout(this);
    spalte->addWidget(einleitung);
    spalte->addWidget(gruppe);
    spalte->addWidget(hinweis);
    spalte->addLayout(knoepfe);
    setMinimumWidth(520);
    // The reset must come last, because it writes into the spin boxes created above.
    Zuruecksetzen();
}

void TObjtransForm::Zuruecksetzen()
{
    m_fakX->setValue(1.0);
    m_fakY->setValue(1.0);
    m_offsetX->setValue(0);
    m_offsetY->setValue(0);
}

// Offsets come from integer spin boxes, so they are always whole units; factors carry at most
// three decimals.
Transformation TObjtransForm::Werte() const
{
    Transformation t;
    t.FaktorX = m_fakX->value();
    t.FaktorY = m_fakY->value();
    t.OffsetX = m_offsetX->value();
    t.OffsetY = m_offsetY->value();
    return t;
}

} // namespace kalumo
