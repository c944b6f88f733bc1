#pragma once
// The tool bar group "Tafelanschrieb": "Neues Blatt" with the sheet menu
// BlattMenu, "In Chronik ablegen", "Aus Chronik abrufen" with the chronicle
// menu ChronikMenu (thumbnails, newest first), "Bilddatei öffnen", "Bild aus
// Zwischenablage einfügen" and "Tafelanschrieb verlassen". Every command
// runs on the blackboard logic (Tafel); the dialogs of the "frei..."
// entries belong to the group.

#include "blackboard/Blattlinien.h"
#include "platform/Farbwahl.h"

#include <QGroupBox>
#include <QImage>

#include <functional>
#include <map>

class QMenu;
class QToolButton;

namespace kalumo {

class Tafel;
class TBlattAnzahlForm;
class TBlattTabelleForm;

class TTafelgruppe : public QGroupBox
{
    Q_OBJECT
public:
    // tafel: the blackboard of the session (asked anew for every command).
    TTafelgruppe(std::function<Tafel &()> tafel, Farbwahl &farbwahl, QWidget *parent = nullptr);

    void FarbwahlSetzen(Farbwahl *f);
    // The clipboard's picture; tests set their own source.
    void ZwischenablageSetzen(std::function<QImage()> quelle) { m_zwischenablage = std::move(quelle); }

    // The buttons "Alle Zeichnungen entfernen" and "Letzte Zeichenaktion
    // rückgängig machen" of the learning view's tool bar join the group
    // (they stay the tool bar's: it runs their commands).
    void ZeichenknoepfeAufnehmen(QToolButton *entfernen, QToolButton *zurueck);

    QToolButton *Knopf(const QString &name) const;
    QMenu *BlattMenu() const { return m_blattMenu; }
    QMenu *ChronikMenu() const { return m_chronikMenu; }
    TBlattAnzahlForm *AnzahlForm() const { return m_anzahlForm; }
    TBlattTabelleForm *TabelleForm() const { return m_tabelleForm; }

    // The entry of the sheet menu (submenu, entry), as a click on it.
    bool BlattMenuePunkt(int untermenue, int punkt);
    // The chronicle menu built anew from the chronicle's entries.
    void ChronikMenuAufbauen();

public slots:
    void NeuesBlattKlick();     // pops up the sheet menu below the button
    void ZuChronikKlick();
    void VonChronikKlick();     // pops up the chronicle menu below the button
    void BildOeffnenKlick();
    void AusClipboardKlick();
    void BlattVerlassenKlick();

signals:
    // A command changed the document, the view or the title.
    void Geaendert();

private:
    QToolButton *neuerKnopf(const QString &name, const QString &hinweis, const QIcon &symbol);
    void menuUnterKnopf(QMenu *menue, QToolButton *knopf);
    void fertig(bool geaendert);
    void anordnen();

    // the dialogs ask whatever colour dialog is set now
    class Weiterwahl : public Farbwahl
    {
    public:
        explicit Weiterwahl(TTafelgruppe &g) : m_g(g) {}
        bool Waehlen(QRgb &farbe, const QString &titel) override { return m_g.m_farbwahl->Waehlen(farbe, titel); }

    private:
        TTafelgruppe &m_g;
    };

    std::function<Tafel &()> m_tafel;
    Farbwahl *m_farbwahl;
    Weiterwahl m_weiterwahl{*this};
    std::function<QImage()> m_zwischenablage;
    std::map<QString, QToolButton *> m_knoepfe;
    QMenu *m_blattMenu = nullptr;
    QMenu *m_chronikMenu = nullptr;
    TBlattAnzahlForm *m_anzahlForm = nullptr;
    TBlattTabelleForm *m_tabelleForm = nullptr;
};

} // namespace kalumo
