#pragma once
// The image gallery "Bildergalerie": a tool window on top of the others that
// shows a folder of the gallery tree as pages of twelve tiles, steps into
// folders, searches the tree by file name and puts a picture (left click) or
// its path (right click) on the clipboard for the editors. The listing is
// GalerieListe; the pictures of a page are decoded by GalerieVorschauen on
// worker threads, so the page shows at once and the tiles fill in.

#include "peripheral/Galerie.h"
#include "platform/Dateioeffner.h"
#include "platform/Farbwahl.h"
#include "platform/Meldungen.h"
#include "platform/QtFarbwahl.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kalumo {

class TGalerieForm : public QDialog
{
    Q_OBJECT
public:
    // The strip colours while a button is held.
    static constexpr QRgb kStreifenRechts = 0xFF55CC55;   // RGB 85, 204, 85
    static constexpr QRgb kStreifenLinks = 0xFFFFC73C;    // RGB 255, 199, 60

    explicit TGalerieForm(QWidget *parent = nullptr);
    ~TGalerieForm() override;

    void MeldungenSetzen(Meldungen *m);
    void DateioeffnerSetzen(Dateioeffner *o) { m_oeffner = o ? o : &m_qtOeffner; }
    void FarbwahlSetzen(Farbwahl *f) { m_farbwahl = f ? f : &m_qtFarbwahl; }

    // GalerieZeigen: every showing starts again at the root (expanded), lists
    // it without search, empties the search field and gives it the focus.
    void Zeigen(const QString &wurzel);

    const GalerieListe &Liste() const { return m_liste; }
    QColor Hintergrund() const { return m_hintergrund; }
    QLineEdit *Suchfeld() const { return m_suchfeld; }
    QCheckBox *GanzerNameCheck() const { return m_ganzerName; }
    QPushButton *SuchenKnopf() const { return m_suchen; }
    QPushButton *AlleKnopf() const { return m_alle; }
    QPushButton *FarbKnopf() const { return m_farbe; }
    QPushButton *VerwaltenKnopf() const { return m_verwalten; }
    QPushButton *ZurueckKnopf() const { return m_zurueck; }
    QPushButton *VorwaertsKnopf() const { return m_vorwaerts; }
    QPushButton *SchliessenKnopf() const { return m_schliessen; }
    QLabel *Seitentext() const { return m_seitentext; }
    // Tile k (0..11): picture area and title strip.
    QLabel *Bild(int k) const { return m_bilder[size_t(k)]; }
    QLabel *Titel(int k) const { return m_titel[size_t(k)]; }
    // The pictures of the page that have arrived (tests wait for them).
    int GeladeneBilder() const { return m_geladen; }
    int ErwarteteBilder() const { return m_erwartet; }

    // The buttons.
    void SuchenClick();
    void AlleAnzeigenClick();
    void FarbeClick();
    void VerwaltenClick();
    void VorwaertsClick();
    void ZurueckClick();

protected:
    bool eventFilter(QObject *objekt, QEvent *e) override;

private:
    void seiteZeigen();
    void kachelGeladen(int k, const QImage &bild);
    int kachelVon(QObject *objekt) const;
    void linksKlick(int k);
    void farbknopfZeichnen();

    StderrMeldungen m_stderr;
    Meldungen *m_meldungen = &m_stderr;
    QtDateioeffner m_qtOeffner;
    Dateioeffner *m_oeffner = &m_qtOeffner;
    QtFarbwahl m_qtFarbwahl{this};
    Farbwahl *m_farbwahl = &m_qtFarbwahl;
    GalerieListe m_liste{m_stderr};
    GalerieVorschauen m_vorschauen;
    QColor m_hintergrund = Qt::white;
    int m_geladen = 0;
    int m_erwartet = 0;

    QLineEdit *m_suchfeld = nullptr;
    QCheckBox *m_ganzerName = nullptr;
    QPushButton *m_suchen = nullptr;
    QPushButton *m_alle = nullptr;
    QPushButton *m_farbe = nullptr;
    QPushButton *m_verwalten = nullptr;
    QPushButton *m_zurueck = nullptr;
    QPushButton *m_vorwaerts = nullptr;
    QPushButton *m_schliessen = nullptr;
    QLabel *m_seitentext = nullptr;
    std::array<QLabel *, kGalerieSeite> m_bilder{};
    std::array<QLabel *, kGalerieSeite> m_titel{};
};

} // namespace kalumo
