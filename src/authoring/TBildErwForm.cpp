/*
 * Implements the base-image dialog. Fuellen copies a BasisbildAenderung into m_werte and shows it,
 * rounded and clamped, in the controls. Werte copies m_werte back and overwrites only the fields
 * the user actually changed, so untouched fractional values survive. The background colour lives
 * only in m_werte: FarbeClick edits it there and farbeZeigen paints the swatch from it. Each
 * numeric value has a spin box and a slider kept in sync by wertzeile.
 */
#include "authoring/TBildErwForm.h"

#include "authoring/Editorfelder.h"
#include "platform/Farbwahl.h"
#include "platform/QtDialogknoepfe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <algorithm>

namespace kalumo {

namespace {

// Size range in percent, with the default used when the stored size is not finite.
constexpr int kGroesseMin = 1, kGroesseMax = 150, kGroesseStandard = 100;
// Alignment runs from 0 to 100; the default of 50 is used when the stored alignment is not finite.
constexpr int kAusrichtungMax = 100, kAusrichtungStandard = 50;
// Used both as the slider's page step and as its tick spacing.
constexpr int kSeitenschritt = 10;
constexpr int kFarbfeldBreite = 48, kFarbfeldHoehe = 16;

// Farbwert keeps red in the low byte, green in bits 8..15 and blue in bits 16..23. For example,
// 0x0000FF becomes qRgb(255, 0, 0).
QRgb alsRgb(Farbwert w)
{
    return qRgb(w & 0xFF, (w >> 8) & 0xFF, (w >> 16) & 0xFF);
}

// The inverse of alsRgb; the alpha channel of the QRgb is dropped.
Farbwert alsFarbwert(QRgb c)
{
    return Farbwert(qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16));
}

// An edit field and a track bar that show the same value, with the scale
// labels under the bar.
void wertzeile(QWidget *eltern, QGridLayout *gitter, int zeile, const QString &text, QSpinBox *&feld,
               QSlider *&balken, int min, int max, const QStringList &skala)
{
    feld = new QSpinBox(eltern);
    feld->setRange(min, max);
    balken = new QSlider(Qt::Horizontal, eltern);
    balken->setRange(min, max);
    balken->setPageStep(kSeitenschritt);
    balken->setTickPosition(QSlider::TicksBelow);
    balken->setTickInterval(kSeitenschritt);
    balken->setMinimumWidth(260);
    auto *beschriftung = new QLabel(text, eltern);
    beschriftung->setBuddy(feld);
    // Linked both ways. There is no endless loop, because setValue emits valueChanged only when
    // the value really changes.
    QObject::connect(feld, &QSpinBox::valueChanged, balken, &QSlider::setValue);
    QObject::connect(balken, &QSlider::valueChanged, feld, &QSpinBox::setValue);
    gitter->addWidget(beschriftung, zeile, 0);
    gitter->addWidget(feld, zeile, 1);
    gitter->addWidget(balken, zeile, 2);
    auto *skalenzeile = new QHBoxLayout;
    skalenzeile->setContentsMargins(0, 0, 0, 0);
    // Stretches go only between labels, so the first label sits at the bar's left end and the last
    // at its right end.
    for (int i = 0; i < skala.size(); ++i) {
        auto *l = new QLabel(skala[i], eltern);
        QFont klein = l->font();
        klein.setPointSizeF(klein.pointSizeF() * 0.85);
        l->setFont(klein);
        skalenzeile->addWidget(l);
        if (i + 1 < skala.size())
            skalenzeile->addStretch(1);
    }
    // The scale labels take the row below the bar, which is why the callers use rows 0, 2 and 4.
    gitter->addLayout(skalenzeile, zeile + 1, 2);
}

} // namespace

TBildErwForm::TBildErwForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BildErwForm"));
    setWindowTitle(QStringLiteral("Basisbild - Größe, Ausrichtung, Deckkraft"));
    auto *gruppe = new QGroupBox(QStringLiteral(" Basisbild "), this);
    auto *gitter = new QGridLayout(gruppe);
    wertzeile(gruppe, gitter, 0, QStringLiteral("&Bildgröße:"), m_groesse, m_groesseTrack, kGroesseMin, kGroesseMax,
              {QStringLiteral("1"), QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("150")});
    m_groesse->setSuffix(QStringLiteral(" %"));
    wertzeile(gruppe, gitter, 2, QStringLiteral("&Horizontale Bildausrichtung:"), m_horizontal, m_horizontalTrack, 0,
              kAusrichtungMax, {QStringLiteral("links"), QStringLiteral("zentriert"), QStringLiteral("rechts")});
    wertzeile(gruppe, gitter, 4, QStringLiteral("&Vertikale Bildausrichtung:"), m_vertikal, m_vertikalTrack, 0,
              kAusrichtungMax, {QStringLiteral("oben"), QStringLiteral("zentriert"), QStringLiteral("unten")});

    m_farbe = new QPushButton(gruppe);
    m_farbe->setObjectName(QStringLiteral("HintergrundfarbeBtn"));
    m_farbe->setIconSize(QSize(kFarbfeldBreite, kFarbfeldHoehe));
    auto *farbText = new QLabel(QStringLiteral("Hintergrund&farbe:"), gruppe);
    farbText->setBuddy(m_farbe);
    auto *farbHinweis =
        new QLabel(QStringLiteral("(falls Bildgröße kleiner 100% oder Deckkraft des Bildes kleiner 100%)"), gruppe);
    farbHinweis->setWordWrap(true);
    // Row 6 follows the three value rows and their scale rows.
    gitter->addWidget(farbText, 6, 0);
    gitter->addWidget(m_farbe, 6, 1);
    gitter->addWidget(farbHinweis, 6, 2);
    connect(m_farbe, &QPushButton::clicked, this, &TBildErwForm::FarbeClick);

    m_deckkraft = new QComboBox(gruppe);
    for (int i = 0; i < kDeckkraftEintraege; ++i)
        m_deckkraft->addItem(DeckkraftEintragText(i));
    auto *deckText = new QLabel(QStringLiteral("&Deckkraft des Basisbildes:"), gruppe);
    deckText->setBuddy(m_deckkraft);
    gitter->addWidget(deckText, 7, 0);
    gitter->addWidget(m_deckkraft, 7, 1);

    m_transformieren =
        new QCheckBox(QStringLiteral("Position von Beschriftungen, Bildern, Infopunkten transformieren"), gruppe);
    // This default is overwritten by the Fuellen call at the end of the constructor.
    m_transformieren->setChecked(true);
    gitter->addWidget(m_transformieren, 8, 0, 1, 3);
    gitter->setColumnStretch(2, 1);

    m_seitenverhaeltnis = new QPushButton(QStringLiteral("&Seitenverhältnis..."), this);
    // The hook may be empty; then the button does nothing.
    connect(m_seitenverhaeltnis, &QPushButton::clicked, this, [this] {
        if (Seitenverhaeltnis)
            Seitenverhaeltnis();
    });
    QHBoxLayout *knoepfe = OkAbbrechenZeile(this, m_ok, m_abbrechen);
    // Index 0 places the button at the left of the OK/Abbrechen row.
    knoepfe->insertWidget(0, m_seitenverhaeltnis);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *spalte = new QVBoxLayout(this);
    spalte->addWidget(gruppe);
    spalte->addLayout(knoepfe);
    // Fills the controls with a default-constructed BasisbildAenderung, so they show valid values
    // before the first real Fuellen.
    Fuellen(BasisbildAenderung{});
}

void TBildErwForm::Fuellen(const BasisbildAenderung &werte)
{
    m_werte = werte;
    // A non-finite value falls back to the given default. Otherwise it is rounded and clamped:
    // 150.6 rounds to 151 and is clamped to 150; 49.5 rounds to 50.
    auto ganz = [](double w, int min, int max, int sonst) {
        return std::isfinite(w) ? std::clamp(int(std::lround(w)), min, max) : sonst;
    };
    m_groesse->setValue(ganz(werte.Groesse, kGroesseMin, kGroesseMax, kGroesseStandard));
    m_horizontal->setValue(ganz(werte.AusrichtungX, 0, kAusrichtungMax, kAusrichtungStandard));
    m_vertikal->setValue(ganz(werte.AusrichtungY, 0, kAusrichtungMax, kAusrichtungStandard));
    // The entry index is remembered so that Werte can tell whether the user picked a different
    // opacity.
    m_deckkraftGefuellt = EintragDerDeckkraft(werte.Deckkraft);
    m_deckkraft->setCurrentIndex(m_deckkraftGefuellt);
    m_transformieren->setChecked(werte.ObjekteTransformieren);
    farbeZeigen();
}

BasisbildAenderung TBildErwForm::Werte() const
{
    BasisbildAenderung a = m_werte;
    // The returned change carries no image.
    a.Bild.reset();
    // a value the fields show unchanged stays exactly as the document had it
    auto wert = [](double alt, int gezeigt) { return std::lround(alt) == gezeigt ? alt : double(gezeigt); };
    a.Groesse = wert(m_werte.Groesse, m_groesse->value());
    a.AusrichtungX = wert(m_werte.AusrichtungX, m_horizontal->value());
    a.AusrichtungY = wert(m_werte.AusrichtungY, m_vertikal->value());
    // An unchanged entry keeps the exact stored opacity, even if it lies between the list's
    // values.
    if (m_deckkraft->currentIndex() != m_deckkraftGefuellt)
        a.Deckkraft = DeckkraftDesEintrags(m_deckkraft->currentIndex());
    a.ObjekteTransformieren = m_transformieren->isChecked();
    return a;
}

void TBildErwForm::FarbeClick()
{
    // Without a colour dialog set through FarbwahlSetzen, the click does nothing.
    if (!m_farbwahl)
        return;
    QRgb farbe = alsRgb(m_werte.Hintergrund);
    // The dialog starts from the current colour. When it returns false, the stored colour and the
    // swatch stay unchanged.
    if (!m_farbwahl->Waehlen(farbe, QStringLiteral("Hintergrundfarbe")))
        return;
    // Stored in m_werte, so the next Werte call returns it.
    m_werte.Hintergrund = alsFarbwert(farbe);
    farbeZeigen();
}

void TBildErwForm::farbeZeigen()
{
    // The swatch has the button's icon size, so it fills the icon area.
    QPixmap feld(kFarbfeldBreite, kFarbfeldHoehe);
    feld.fill(QColor::fromRgb(alsRgb(m_werte.Hintergrund)));
    m_farbe->setIcon(QIcon(feld));
}

} // namespace kalumo
