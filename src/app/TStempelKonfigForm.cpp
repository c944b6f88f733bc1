#include "app/TStempelKonfigForm.h"

#include "learnview/Symbolschriften.h"
#include "platform/QtDialogknoepfe.h"
#include "platform/QtDialoglauf.h"
#include "platform/QtSchriftwahl.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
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

void TStempelKonfigForm::zeichenEintrag(int zeile, int position, int code)
{
    QComboBox *liste = m_zeichen[size_t(zeile)];
    const Zeichendarstellung d = ZeichenDarstellen(ZeichenAusCode(code), m_schriften[size_t(zeile)]->currentText(), 1);
    QFont f = d.Schrift;
    f.setPointSize(std::max(font().pointSize(), kListenPunkte));
    liste->insertItem(position, d.Text, code);
    liste->setItemData(position, f, Qt::FontRole);
    if (position == 0)
        liste->setFont(f);
}

void TStempelKonfigForm::zeichenlisteFuellen(int zeile)
{
    // only the characters the row's font draws: a character it lacks would
    // show as an empty box, in the list and on the board
    QComboBox *liste = m_zeichen[size_t(zeile)];
    const QVariant bisher = liste->currentData();
    const QSignalBlocker still(liste);
    liste->clear();
    for (const int code : DarstellbareZeichencodes(m_schriften[size_t(zeile)]->currentText()))
        zeichenEintrag(zeile, liste->count(), code);
    // the character stays where the new font draws it too, else the first one it draws
    const int i = bisher.isValid() ? liste->findData(bisher) : -1;
    liste->setCurrentIndex(i >= 0 ? i : 0);
}

void TStempelKonfigForm::zeichenWaehlen(int zeile, int code)
{
    QComboBox *liste = m_zeichen[size_t(zeile)];
    int i = liste->findData(code);
    if (i < 0) {
        // the row's character stays even where its font cannot draw it
        i = 0;
        while (i < liste->count() && liste->itemData(i).toInt() < code)
            ++i;
        zeichenEintrag(zeile, i, code);
    }
    liste->setCurrentIndex(i);
}

void TStempelKonfigForm::Laden(const SymbolstempelTyp &stempel)
{
    for (int i = 0; i < kStempelAnzahl; ++i) {
        // a stored font this system does not have stays the row's font
        SchriftWaehlen(m_schriften[size_t(i)], stempel.Fontname[size_t(i)]);
        // the list anew, without a character another stamp setting left in it
        m_zeichen[size_t(i)]->setCurrentIndex(-1);
        zeichenlisteFuellen(i);
        const QChar z = i < stempel.Zeichen.size() ? stempel.Zeichen.at(i) : QChar(u' ');
        zeichenWaehlen(i, std::clamp(ZeichenCode(z), kZeichenCodeMin, kZeichenCodeMax));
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
