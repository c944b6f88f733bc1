#pragma once
// What the blackboard needs of the session (blackboard/Tafel.h): the save
// question, emptying the document for a sheet, the file commands, the
// dialogs. Only Sitzung.cpp and SitzungTafel.cpp include this.

#include "app/Sitzung.h"
#include "blackboard/Tafel.h"

namespace kalumo {

class Sitzung::Tafelanbindung : public TafelDienste
{
public:
    explicit Tafelanbindung(Sitzung &s) : m_s(s) {}
    Meldungen &Meldung() override { return m_s.Meldung(); }
    bool AenderungenSpeichernFragen() override;
    void FuerBlattLeeren() override;
    void TitelAnzeigen() override { m_s.TitelAnzeigen(); }
    void Sanduhr(bool an) override { m_s.Sanduhr(an); }
    bool StartseiteSichtbar() const override { return m_s.StartseiteSichtbar(); }
    bool Schliessen() override { return m_s.Schliessen(); }
    bool ZuvorAngezeigtesDokument() override { return m_s.ZuvorAngezeigtesDokument(); }
    bool AlsDokumentSchreiben(const QString &pfad) override;
    QString SpeichernDialog() override;
    QString BilddateiDialog() override;

private:
    Sitzung &m_s;
};

} // namespace kalumo
