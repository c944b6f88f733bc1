// The blackboard in the main window: the tool bar group "Tafelanschrieb"
// below the learning view's tool bar, the entries "&Tafelanschrieb als KAL
// speichern..." and "Tafelansch&rieb-Schriftart...", and the white sheet of a
// press on the start page. The logic is the session's (blackboard/Tafel.h).

#include "app/TForm1.h"

#include "app/TLernbild.h"
#include "app/TWerkzeugleiste.h"
#include "blackboard/TSchriftartTafelanschriebForm.h"
#include "blackboard/TTafelgruppe.h"
#include "blackboard/Tafel.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace kalumo {

QWidget *TForm1::tafelBauen(QWidget *eltern)
{
    auto *rand = new QWidget(eltern);
    auto *spalte = new QVBoxLayout(rand);
    spalte->setContentsMargins(2, 0, 2, 2); // as the toolbar's own groups
    m_tafelgruppe = new TTafelgruppe([this]() -> Tafel & { return m_sitzung.Tafelanschrieb(); }, m_qtFarbwahl, rand);
    if (const auto *vorbild = m_werkzeugleiste->findChild<QGroupBox *>())
        m_tafelgruppe->setFont(vorbild->font());
    m_tafelgruppe->ZeichenknoepfeAufnehmen(m_werkzeugleiste->Knopf(QStringLiteral("MarkEntfBtn")),
                                           m_werkzeugleiste->Knopf(QStringLiteral("RueckgaengigBtn")));
    spalte->addWidget(m_tafelgruppe);
    m_tafelSchriftForm = new TSchriftartTafelanschriebForm(this);
    // the chronicle's thumbnails: 120 pixels high, as wide as the screen's proportions ask
    if (const QScreen *bildschirm = QGuiApplication::primaryScreen())
        m_sitzung.Tafelanschrieb().Chroniken().VorschaugroesseSetzen(ChronikVorschaugroesse(bildschirm->size()));
    connect(m_tafelgruppe, &TTafelgruppe::Geaendert, this, &TForm1::tafelGeaendert);
    return rand;
}

void TForm1::FarbwahlSetzen(Farbwahl *f)
{
    m_farbwahl = f ? f : &m_qtFarbwahl;
    m_tafelgruppe->FarbwahlSetzen(m_farbwahl);
}

void TForm1::tafelGeaendert()
{
    m_lernKartPicImg->Aktualisieren();
    m_werkzeugleiste->ZustandAnzeigen();
    ZustandAnzeigen();
    TitelAnzeigen();
}

void TForm1::startseiteGedrueckt()
{
    if (m_sitzung.StartseitenDruck())
        tafelGeaendert();
    else
        ZustandAnzeigen();
}

void TForm1::TafelanschriebSpeichern1Click()
{
    if (m_sitzung.Tafelanschrieb().AlsDokumentSpeichern())
        tafelGeaendert();
}

void TForm1::TafelanschriebSchriftart1Click()
{
    EinstellungenTyp &e = m_sitzung.Einstellungen();
    QString schrift = e.TafelanschriebSchriftart;
    std::array<int, kTafelGroessen> groessen{};
    for (int i = 0; i < kTafelGroessen; ++i)
        groessen[size_t(i)] = e.TafelanschriebSchriftgroesse[size_t(i)];
    if (!m_tafelSchriftForm->Ausfuehren(schrift, groessen))
        return;
    e.TafelanschriebSchriftart = schrift;
    for (int i = 0; i < kTafelGroessen; ++i)
        e.TafelanschriebSchriftgroesse[size_t(i)] = groessen[size_t(i)];
    m_sitzung.TafelschriftAnwenden();
    m_lernKartPicImg->TextfeldSchriftAnwenden();
    m_lernKartPicImg->Aktualisieren();
}

} // namespace kalumo
