/*
 * The modal end dialog of an exercise series. It shows the total result, the grade word and the
 * grade, with the scale's own label, and an optional scale image that a callback set through
 * SkalabildSetzen renders. The "Übungsprotokoll..." button passes the stored total protocol to a
 * callback set through ProtokollfensterSetzen and stays disabled until one is set. Anzeigen fills
 * every value field and can be called again with another series.
 */
#include "series/TUebserieFertigForm.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalumo {

TUebserieFertigForm::TUebserieFertigForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Übungsserie beendet"));
    setObjectName(QStringLiteral("UebserieFertigForm"));
    auto *spalte = new QVBoxLayout(this);
    auto *gruppen = new QHBoxLayout;

    auto *zusammenfassung = new QGroupBox(QStringLiteral(" Zusammenfassung der Übungsserie "), this);
    auto *raster = new QGridLayout(zusammenfassung);
    // The value labels use the dialog font in bold and 1.3 times larger.
    QFont fett = font();
    fett.setBold(true);
    fett.setPointSizeF(fett.pointSizeF() * 1.3);
    // Adds a caption in column 0 and a bold value label in column 1 of the given row. The value
    // label is written to the reference, and the caption label is returned.
    auto wert = [&](int zeile, const QString &text, QLabel *&label) {
        auto *l = new QLabel(text, zusammenfassung);
        raster->addWidget(l, zeile, 0);
        label = new QLabel(zusammenfassung);
        label->setFont(fett);
        raster->addWidget(label, zeile, 1);
        return l;
    };
    wert(0, QStringLiteral("Gesamtleistung:"), m_leistung);
    wert(1, QStringLiteral("Bewertung:"), m_bewertung);
    // The grade caption is kept because Anzeigen replaces it with the scale's word.
    m_noteLabel = wert(2, QStringLiteral("Schulnote:"), m_note);
    // The empty row below the values takes the spare height, so the values stay at the top.
    raster->setRowStretch(3, 1);
    raster->setColumnStretch(1, 1);
    raster->setColumnMinimumWidth(1, 140);
    gruppen->addWidget(zusammenfassung, 1);

    auto *skala = new QGroupBox(QStringLiteral(" Bewertungsskala "), this);
    auto *skalaSpalte = new QVBoxLayout(skala);
    m_bild = new QLabel(skala);
    m_bild->setObjectName(QStringLiteral("SkalaImg"));
    m_bild->setFixedSize(kSkalabildGroesse);
    skalaSpalte->addWidget(m_bild);
    gruppen->addWidget(skala);
    spalte->addLayout(gruppen);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    m_protokoll = new QPushButton(QStringLiteral("Übungsprotokoll..."), this);
    m_protokoll->setDefault(true);
    // Enabled only once ProtokollfensterSetzen provides a callback.
    m_protokoll->setEnabled(false);
    m_schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    // (Enter presses the button with the focus, as a keyboard user expects)
    knoepfe->addWidget(m_protokoll);
    knoepfe->addWidget(m_schliessen);
    spalte->addLayout(knoepfe);

    // Schließen rejects the dialog, so exec never reports Accepted from this button.
    connect(m_schliessen, &QPushButton::clicked, this, &QDialog::reject);
    // Checked on each click, so a callback cleared later is simply not called.
    connect(m_protokoll, &QPushButton::clicked, this, [this] {
        if (m_protokollZeigen)
            m_protokollZeigen(m_gesamtprotokoll);
    });
}

void TUebserieFertigForm::SkalabildSetzen(Skalabild bild)
{
    m_skalabild = std::move(bild);
}

void TUebserieFertigForm::ProtokollfensterSetzen(std::function<void(const QString &)> zeigen)
{
    m_protokollZeigen = std::move(zeigen);
    // Passing an empty function disables the button again.
    m_protokoll->setEnabled(bool(m_protokollZeigen));
}

void TUebserieFertigForm::Anzeigen(const UebungsserieDataTyp &serie, const SerienBewertung &bewertung)
{
    m_leistung->setText(LeistungProzentText(serie.Gesamtleistung));
    m_bewertung->setText(bewertung.NotenWort);
    // The scale word replaces the grade caption, with a colon appended.
    m_noteLabel->setText(bewertung.SkalaWort + QLatin1Char(':'));
    m_note->setText(QString::number(bewertung.Note));
    // Stored for the protocol button, which may be pressed after Anzeigen has returned.
    m_gesamtprotokoll = serie.Gesamtprotokoll;
    // Without an image callback, any image from an earlier series is removed.
    if (m_skalabild)
        m_bild->setPixmap(QPixmap::fromImage(m_skalabild(serie.Gesamtleistung, kSkalabildGroesse)));
    else
        m_bild->clear();
}

} // namespace kalumo
