#include "app/TStempelKonfigForm.h"

#include "learnview/Symbolschriften.h"
#include "platform/QtDialogknoepfe.h"
#include "platform/QtDialoglauf.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace kalumo {

namespace {

constexpr int kListenPunkte = 14;   // the characters in the list are shown large enough to tell apart

// The installed fonts and the symbol fonts the program stands in for.
QStringList schriftarten()
{
    QStringList namen = QFontDatabase::families();
    for (const char *symbol : {"Wingdings", "Webdings", "Symbol"})
        if (!namen.contains(QLatin1String(symbol), Qt::CaseInsensitive))
            namen << QString::fromLatin1(symbol);
    namen.sort(Qt::CaseInsensitive);
    return namen;
}

} // namespace

TStempelKonfigForm::TStempelKonfigForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("StempelKonfigForm"));
    setWindowTitle(QStringLiteral("Stempelsymbole konfigurieren"));
    auto *spalte = new QVBoxLayout(this);
    auto *gruppe = new QGroupBox(QStringLiteral(" Zeichen für Stempelsymbole "), this);
    auto *raster = new QGridLayout(gruppe);
    raster->addWidget(new QLabel(QStringLiteral("Schriftart"), gruppe), 0, 1);
    raster->addWidget(new QLabel(QStringLiteral("Zeichen"), gruppe), 0, 2);
    const QStringList namen = schriftarten();
    for (int i = 0; i < kStempelAnzahl; ++i) {
        raster->addWidget(new QLabel(QString::number(i + 1), gruppe), i + 1, 0, Qt::AlignRight);
        auto *schrift = new QComboBox(gruppe);
        schrift->setObjectName(QStringLiteral("SchriftCombo%1").arg(i + 1));
        schrift->addItems(namen);
        schrift->setMinimumWidth(200);
        auto *zeichen = new QComboBox(gruppe);
        zeichen->setObjectName(QStringLiteral("ZeichenCombo%1").arg(i + 1));
        zeichen->setMaxVisibleItems(16);
        zeichen->setMinimumWidth(70);
        for (int code = kZeichenCodeMin; code <= kZeichenCodeMax; ++code)
            zeichen->addItem(QString(), code);
        raster->addWidget(schrift, i + 1, 1);
        raster->addWidget(zeichen, i + 1, 2);
        m_schriften[size_t(i)] = schrift;
        m_zeichen[size_t(i)] = zeichen;
        // a new font shows the row's characters in it at once
        connect(schrift, &QComboBox::currentTextChanged, this, [this, i] { zeichenlisteFuellen(i); });
    }
    spalte->addWidget(gruppe);
    spalte->addLayout(OkAbbrechenZeile(this, m_ok, m_abbrechen));
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    Laden(SymbolstempelTyp{});
}

void TStempelKonfigForm::zeichenlisteFuellen(int zeile)
{
    QComboBox *liste = m_zeichen[size_t(zeile)];
    const QString schrift = m_schriften[size_t(zeile)]->currentText();
    const int punkte = std::max(liste->font().pointSize(), kListenPunkte);
    for (int i = 0; i < liste->count(); ++i) {
        const Zeichendarstellung d = ZeichenDarstellen(ZeichenAusCode(liste->itemData(i).toInt()), schrift, 1);
        QFont f = d.Schrift;
        f.setPointSize(punkte);
        liste->setItemText(i, d.Text);
        liste->setItemData(i, f, Qt::FontRole);
        if (i == 0)
            liste->setFont(f);
    }
}

void TStempelKonfigForm::schriftSetzen(int zeile, const QString &schrift)
{
    QComboBox *liste = m_schriften[size_t(zeile)];
    int i = liste->findText(schrift, Qt::MatchFixedString);
    if (i < 0) {
        // a stored font this system does not have stays the row's font
        liste->addItem(schrift);
        i = liste->count() - 1;
    }
    if (liste->currentIndex() == i)
        zeichenlisteFuellen(zeile);
    else
        liste->setCurrentIndex(i);
}

void TStempelKonfigForm::Laden(const SymbolstempelTyp &stempel)
{
    for (int i = 0; i < kStempelAnzahl; ++i) {
        schriftSetzen(i, stempel.Fontname[size_t(i)]);
        const QChar z = i < stempel.Zeichen.size() ? stempel.Zeichen.at(i) : QChar(u' ');
        const int code = std::clamp(ZeichenCode(z), kZeichenCodeMin, kZeichenCodeMax);
        m_zeichen[size_t(i)]->setCurrentIndex(code - kZeichenCodeMin);
    }
}

SymbolstempelTyp TStempelKonfigForm::Wahl() const
{
    SymbolstempelTyp s;
    s.Zeichen.clear();
    for (int i = 0; i < kStempelAnzahl; ++i) {
        s.Fontname[size_t(i)] = m_schriften[size_t(i)]->currentText();
        s.Zeichen += ZeichenAusCode(m_zeichen[size_t(i)]->currentData().toInt());
    }
    return s;
}

bool TStempelKonfigForm::Ausfuehren(SymbolstempelTyp &stempel)
{
    Laden(stempel);
    m_ok->setFocus();
    if (!DialogAusfuehren(*this, m_fahrer))
        return false;
    stempel = Wahl();
    return true;
}

} // namespace kalumo
