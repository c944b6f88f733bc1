// The object editor's commands: the actions of its context menu and keys,
// and what the buttons of its panels do.

#include "authoring/TObjEditneuForm.h"

#include "authoring/Auszeichnung.h"
#include "authoring/Bildpruefung.h"
#include "authoring/Editorfelder.h"
#include "authoring/TObjEditneuIntern.h"
#include "authoring/TTextfeldhilfen.h"
#include "learnview/Lernansicht.h"
#include "platform/Dateidialoge.h"
#include "platform/Farbwahl.h"
#include "platform/Meldungen.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace kalumo {

using namespace objedit;

void objedit::TextEinsetzen(QPlainTextEdit *memo, const QString &text, Meldungen *meldungen)
{
    // Puts text into the memo whole when it fits in kTextHoechstens characters (QString length).
    // Longer text is cut to that many characters and the caret goes to its end. A message then
    // follows, but only when a Meldungen is given; with nullptr the cut happens silently.
    if (text.size() <= kTextHoechstens) {
        memo->setPlainText(text);
        return;
    }
    memo->setPlainText(text.left(kTextHoechstens));
    memo->moveCursor(QTextCursor::End);
    if (meldungen)
        meldungen->Information(QString::fromUtf8(kObjekttextGekuerzt));
}

namespace {

// "&Neu..." pops up the kinds in this order.
constexpr std::array<std::pair<const char *, int>, kEditorArten> kNeuEintraege{{
    {"&Abfrage-Beschriftung", artAbfrageBeschriftung},
    {"Ab&frage-Bild", artAbfrageBild},
    {"&Statische Beschriftung", artFixeBeschriftung},
    {"Statisches &Bild", artFixesBild},
    {"Bild-Lin&k", artBildLink},
    {"&Infopunkt", artInfopunkt},
    {"&Link extern", artLinkExtern},
    {"Link zu &Kalumo-Dok. (KAL)", artLinkIntern},
}};


} // namespace

// Makes an action owned by the form and gives it the object name that Befehl and befehleFreigeben
// look it up by. It gets a shortcut only when the key sequence is non-empty. It is added to the
// form so its key works while the form is active, and recorded in m_befehle.
QAction *TObjEditneuForm::befehl(const QString &name, const QString &text, const QKeySequence &taste,
                                 const std::function<void()> &tun)
{
    auto *a = new QAction(text, this);
    a->setObjectName(name);
    if (!taste.isEmpty())
        a->setShortcut(taste);
    // The lambda keeps its own copy of tun and ignores the checked flag that triggered passes.
    connect(a, &QAction::triggered, this, [tun] { tun(); });
    addAction(a);
    m_befehle.push_back(a);
    return a;
}

// Linear search over the actions made by befehl; returns the first with that object name, or
// nullptr, so callers must check the result.
QAction *TObjEditneuForm::Befehl(const QString &name) const
{
    for (QAction *a : m_befehle)
        if (a->objectName() == name)
            return a;
    return nullptr;
}

void TObjEditneuForm::befehleBauen()
{
    // The "&Neu" submenu lists the kinds in kNeuEintraege order. Each entry is named "Neu" plus
    // its kind number, for example "Neu5" for the entry with art 5.
    m_neuMenue = new QMenu(this);
    for (const auto &[text, art] : kNeuEintraege) {
        QAction *a = m_neuMenue->addAction(QString::fromUtf8(text));
        a->setObjectName(QStringLiteral("Neu%1").arg(art));
        // The kind is captured by value, so each entry creates its own kind when triggered.
        connect(a, &QAction::triggered, this, [this, a = art] { NeuesObjekt(a); });
    }
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("EditorPopupMenu1"));
    // Ctrl+N pops up the kinds where the pointer is
    QAction *neu = befehl(QStringLiteral("Neu1"), QStringLiteral("&Neu"), QKeySequence(Qt::CTRL | Qt::Key_N),
                          [this] { m_neuMenue->popup(QCursor::pos()); });
    // In the context menu "Neu" opens this submenu; through Ctrl+N the same menu pops up at the
    // pointer instead.
    neu->setMenu(m_neuMenue);
    m_popup->addAction(neu);
    m_popup->addAction(befehl(QStringLiteral("Duplizieren1"), QStringLiteral("&Duplizieren"),
                              QKeySequence(Qt::CTRL | Qt::Key_D), [this] { duplizieren(); }));
    m_popup->addAction(befehl(QStringLiteral("Kopieren1"), QStringLiteral("&Kopieren"),
                              QKeySequence(Qt::CTRL | Qt::Key_C), [this] { kopieren(); }));
    m_popup->addAction(befehl(QStringLiteral("Einfuegen1"), QStringLiteral("&Einfügen"),
                              QKeySequence(Qt::CTRL | Qt::Key_V), [this] { einfuegen(); }));
    m_popup->addAction(befehl(QStringLiteral("Loeschen1"), QStringLiteral("&Löschen"),
                              QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { loeschen(); }));
    m_popup->addSeparator();
    m_popup->addAction(befehl(QStringLiteral("Rueckgaengig1"), QStringLiteral("Rückgängig"),
                              QKeySequence(Qt::CTRL | Qt::Key_Z), [this] {
                                  // Uebernehmen runs before the stack steps back, as it does
                                  // before every command that changes the document.
                                  Uebernehmen();
                                  m_stapel.Rueckgaengig();
                              }));
    m_popup->addAction(befehl(QStringLiteral("Wiederherstellen1"), QStringLiteral("Wiederherstellen"),
                              QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { m_stapel.Wiederherstellen(); }));
    m_popup->addSeparator();
    m_popup->addAction(befehl(QStringLiteral("Vorschau1"), QStringLiteral("&Vorschau"), QKeySequence(Qt::Key_F5),
                              [this] { Vorschau(); }));
    // Triggering this action runs nothing; only its checked state changes, and it starts checked.
    QAction *auto1 = befehl(QStringLiteral("AutoVorschau1"), QStringLiteral("&Auto-Vorschau"), {}, [] {});
    auto1->setCheckable(true);
    auto1->setChecked(true);
    m_popup->addAction(auto1);
    m_popup->addAction(befehl(QStringLiteral("Testen1"), QStringLiteral("Infopunkt / Verknüpfung &testen..."),
                              QKeySequence(Qt::CTRL | Qt::Key_T), [this] { testen(); }));
    m_popup->addAction(befehl(QStringLiteral("TextMarkieren1"), QStringLiteral("Text &markieren"),
                              QKeySequence(Qt::CTRL | Qt::Key_A), [this] {
                                  if (BezMemo->isVisible()) {
                                      BezMemo->setFocus();
                                      BezMemo->selectAll();
                                  }
                              }));
    m_popup->addAction(befehl(QStringLiteral("AmRaster1"), QStringLiteral("Am &Raster ausrichten"),
                              QKeySequence(Qt::CTRL | Qt::Key_R), [this] { amRaster(); }));
    QMenu *schieben = m_popup->addMenu(QStringLiteral("Ver&schieben"));
    schieben->addAction(befehl(QStringLiteral("NachLinks1"), QStringLiteral("nach &links"), {},
                               [this] { Verschieben(Richtung::Links); }));
    schieben->addAction(befehl(QStringLiteral("NachRechts1"), QStringLiteral("nach &rechts"), {},
                               [this] { Verschieben(Richtung::Rechts); }));
    schieben->addAction(befehl(QStringLiteral("NachOben1"), QStringLiteral("&nach oben"), {},
                               [this] { Verschieben(Richtung::Oben); }));
    schieben->addAction(befehl(QStringLiteral("NachUnten1"), QStringLiteral("nach &unten"), {},
                               [this] { Verschieben(Richtung::Unten); }));
    QMenu *anker = m_popup->addMenu(QStringLiteral("Position zum &Ankerpunkt"));
    // The anchor commands are built from this table in order. Entry i sets KAusrCombo to index i,
    // so the order has to match the combo's entries. The loop bound 6 here and in befehleFreigeben
    // both depend on the table having six rows.
    const std::pair<const char *, QKeySequence> seiten[] = {
        {"&automatisch", QKeySequence(Qt::ALT | Qt::Key_NumberSign)},
        {"&rechts", QKeySequence(Qt::ALT | Qt::Key_Right)},
        {"&oben", QKeySequence(Qt::ALT | Qt::Key_Up)},
        {"&links", QKeySequence(Qt::ALT | Qt::Key_Left)},
        {"&unten", QKeySequence(Qt::ALT | Qt::Key_Down)},
        {"&mittig", QKeySequence(Qt::ALT | Qt::Key_0)},
    };
    for (int i = 0; i < 6; ++i)
        anker->addAction(befehl(QStringLiteral("Ankerpunkt%1").arg(i), QString::fromUtf8(seiten[i].first),
                                seiten[i].second, [this, i] { kausrSetzen(i); }));
    m_popup->addSeparator();
    m_popup->addAction(befehl(QStringLiteral("Vordergrund1"), QStringLiteral("&In den Vordergrund setzen"), {},
                              [this] { zReihenfolge(true); }));
    m_popup->addAction(befehl(QStringLiteral("Hintergrund1"), QStringLiteral("In den &Hintergrund setzen"), {},
                              [this] { zReihenfolge(false); }));
    m_popup->addAction(befehl(QStringLiteral("Schriftart1"), QStringLiteral("Schriftart..."), {},
                              [this] { schriftartDialog(); }));
    m_popup->addSeparator();
    m_popup->addAction(befehl(QStringLiteral("Schliessen1"), QStringLiteral("Schließen"), QKeySequence(Qt::Key_Escape),
                              [this] { close(); }));
}

// Re-enables the commands from the current state: the selection, the copied object, the kind, and
// the undo stack. Example: with no selection and an object copied earlier, duplicate, copy,
// delete, move, z-order and anchor are disabled, while paste stays enabled. New, preview, grid,
// font and close are never touched here.
void TObjEditneuForm::befehleFreigeben()
{
    const bool da = Auswahl() >= 0;
    auto frei = [this](const char *name, bool an) {
        if (QAction *a = Befehl(QString::fromLatin1(name)))
            a->setEnabled(an);
    };
    for (const char *n : {"Duplizieren1", "Kopieren1", "Loeschen1", "NachLinks1", "NachRechts1", "NachOben1",
                          "NachUnten1", "Vordergrund1", "Hintergrund1", "TextMarkieren1"})
        frei(n, da);
    for (int i = 0; i < 6; ++i)
        frei(QStringLiteral("Ankerpunkt%1").arg(i).toLatin1().constData(), da);
    frei("Einfuegen1", m_ablageVoll);
    // Testing is offered only for the kinds from artInfopunkt on, the same test testen applies.
    frei("Testen1", da && m_art >= artInfopunkt);
    frei("Rueckgaengig1", m_stapel.KannRueckgaengig());
    frei("Wiederherstellen1", m_stapel.KannWiederherstellen());
}

// ---- commands ----

void TObjEditneuForm::artKnopf(int art)
{
    // With nothing selected, a kind button creates a new object of that kind instead of changing
    // one.
    const int index = Auswahl();
    if (index < 0) {
        NeuesObjekt(art);
        return;
    }
    ObjDataTyp o = m_ansicht.Dok().Objekte[size_t(index)];
    // The kind is unchanged, so only the button is checked again and the document is left alone.
    if (EditorArtDesTyps(o.Typ) == art) {
        Artknoepfe[size_t(art)]->setChecked(true);
        return;
    }
    // Kinds from artInfopunkt through artLinkIntern are the point kinds.
    const bool warPunkt = EditorArtDesTyps(o.Typ) >= artInfopunkt && EditorArtDesTyps(o.Typ) <= artLinkIntern;
    ArtWechseln(o, art, true, Titelvorgaben);
    // a label that becomes a point takes the point's colours, as a new point
    // has them (a label's white, transparent background would draw no point)
    if (art >= artInfopunkt && art <= artLinkIntern && (!warPunkt || (o.HFarbe == 0 && o.HDeck == 0))) {
        o.HFarbe = StandardPunktHintergrund(o.Typ);
        o.HDeck = 100;
        if (!warPunkt)
            o.Farbe = 0xFFFFFF;
    }
    {
        // The Eigen object exists only while the stack records the change and ends with this
        // block.
        const Eigen e(m_eigen);
        ObjektAendern(m_stapel, index, o);
    }
    // The fields are reloaded from the changed object before the preview is redrawn.
    FelderLaden();
    vorschauJetzt();
}

int TObjEditneuForm::NeuesObjekt(int art)
{
    Uebernehmen();
    Dokument &dok = m_ansicht.Dok();
    // The object is first built in a scratch document that takes only the text colour of the real
    // one. ObjektHinzufuegen fills it there, and the copy is adjusted before it enters the real
    // document.
    Dokument vorlage;
    vorlage.Kopf.TextCol = dok.Kopf.TextCol;
    const int typ = TypDerEditorArt(art);
    ObjektHinzufuegen(vorlage, typ, StandardEbene(art), QString(), 0, 0, 0.55, 0.45, -1);
    ObjDataTyp o = vorlage.Objekte.front();
    o.Generiert = false;
    o.Abgedeckt = abgAufgedeckt;
    o.AnzeigeNummer = -1;
    o.KartRect = {-1, -1, -1, -1};
    o.Sline = 1;
    o.Sx = 0.5;
    o.Sy = 0.5;
    o.LinieDicke = 1;
    // Point kinds get the standard point background and white text; every other kind gets a white
    // background.
    if (art >= artInfopunkt && art <= artLinkIntern) {
        o.HFarbe = StandardPunktHintergrund(typ);
        o.Farbe = 0xFFFFFF;
    } else {
        o.HFarbe = 0xFFFFFF;
    }
    ArtWechseln(o, art, true, Titelvorgaben);
    int index = -1;
    {
        const Eigen e(m_eigen);
        // Appending goes through the undo stack; the returned index is selected and returned to
        // the caller.
        index = ObjektAnfuegen(m_stapel, o);
    }
    AuswahlSetzen(index);
    vorschauJetzt();
    return index;
}

// Returns whether the move happened; the fields and preview are refreshed only then.
bool TObjEditneuForm::Verschieben(Richtung r, int schritt)
{
    Uebernehmen();
    bool ok = false;
    {
        const Eigen e(m_eigen);
        ok = MitTasteVerschieben(m_stapel, Auswahl(), r, schritt);
    }
    if (ok) {
        FelderLaden();
        vorschauJetzt();
    }
    return ok;
}

void TObjEditneuForm::duplizieren()
{
    const int index = Auswahl();
    if (index < 0)
        return;
    Uebernehmen();
    // The selected object is copied by value, so the duplicate is independent and becomes the
    // selection.
    ObjDataTyp o = m_ansicht.Dok().Objekte[size_t(index)];
    int neu = -1;
    {
        const Eigen e(m_eigen);
        neu = ObjektAnfuegen(m_stapel, o);
    }
    AuswahlSetzen(neu);
    vorschauJetzt();
}

void TObjEditneuForm::kopieren()
{
    const int index = Auswahl();
    if (index < 0)
        return;
    Uebernehmen();
    // The clipboard here is a copy of the object inside the form, not the system clipboard. It
    // stays filled, so it can be pasted any number of times.
    m_ablage = m_ansicht.Dok().Objekte[size_t(index)];
    m_ablageVoll = true;
    // Called so that "Einfügen" becomes enabled right away.
    befehleFreigeben();
}

void TObjEditneuForm::einfuegen()
{
    if (!m_ablageVoll)
        return;
    Uebernehmen();
    int neu = -1;
    {
        const Eigen e(m_eigen);
        neu = ObjektAnfuegen(m_stapel, m_ablage);
    }
    AuswahlSetzen(neu);
    vorschauJetzt();
}

void TObjEditneuForm::loeschen()
{
    const int index = Auswahl();
    if (index < 0)
        return;
    Uebernehmen();
    // The view's selected index is cleared before the object is removed, so it does not keep an
    // index to the removed object.
    m_ansicht.AusgewaehltesObjekt = -1;
    {
        const Eigen e(m_eigen);
        ObjektEntfernen(m_stapel, index);
    }
    AuswahlSetzen(-1);
    vorschauJetzt();
}

void TObjEditneuForm::testen()
{
    const int index = Auswahl();
    // Only point kinds are tested; the Testen hook may be empty, and then nothing runs after
    // Uebernehmen.
    if (index < 0 || m_art < artInfopunkt)
        return;
    Uebernehmen();
    if (Testen)
        Testen(index);
}

void TObjEditneuForm::amRaster()
{
    Uebernehmen();
    // Aligning needs Meldungen; without it the fields have still been taken over but nothing
    // moves.
    if (!m_meldungen)
        return;
    bool ok = false;
    {
        const Eigen e(m_eigen);
        ok = AmRasterAusrichten(m_stapel, Auswahl(), *m_meldungen);
    }
    if (ok) {
        FelderLaden();
        vorschauJetzt();
    }
}

void TObjEditneuForm::zReihenfolge(bool vordergrund)
{
    Uebernehmen();
    bool ok = false;
    {
        const Eigen e(m_eigen);
        ok = vordergrund ? InVordergrund(m_stapel, Auswahl()) : InHintergrund(m_stapel, Auswahl());
    }
    // The z-order changes no field, so only the preview is redrawn.
    if (ok)
        vorschauJetzt();
}

void TObjEditneuForm::kausrSetzen(int wert)
{
    if (Auswahl() < 0)
        return;
    // Only the combo index is set; the anchor change follows from the combo, not from here.
    KAusrCombo->setCurrentIndex(wert);
}

void TObjEditneuForm::schriftartDialog()
{
    Uebernehmen();
    // The preview is redrawn only when a Schriftart hook exists and reports true.
    if (Schriftart && Schriftart())
        vorschauJetzt();
}

void TObjEditneuForm::farbeWaehlen(int welche)
{
    if (!m_farbwahl || Auswahl() < 0)
        return;
    // welche indexes both this title table and m_farben: 0 is the font colour, 1 the background, 2
    // the line colour.
    static const char *const titel[] = {"Schriftfarbe", "Hintergrund", "Linienfarbe"};
    QRgb farbe = AlsFarbe(m_farben[welche]).rgb();
    if (!m_farbwahl->Waehlen(farbe, QString::fromUtf8(titel[welche])))
        return;
    m_farben[welche] = AusFarbe(farbe);
    farbknopfZeigen(welche == 0 ? SchriftfarbeBtn : welche == 1 ? HtgdfarbeBtn : LinienfarbeBtn, m_farben[welche]);
    // m_letztesFeld is cleared before feldGeaendert is called with the colour button.
    m_letztesFeld = nullptr;
    feldGeaendert(welche == 0 ? SchriftfarbeBtn : welche == 1 ? HtgdfarbeBtn : LinienfarbeBtn);
}

void TObjEditneuForm::auszeichnen(int art)
{
    // without a selection the empty pair, the caret between its marks (as
    // the gap button of the cloze editor does)
    const auto regel = [art](const QString &auswahl) { return Auszeichnen(auswahl, static_cast<Auszeichnung>(art)); };
    // The caret offset passed is 3, the length of "<b>".
    AuswahlUmformen(BezMemo, regel, int(QStringLiteral("<b>").size()));
    BezMemo->setFocus();
}

void TObjEditneuForm::textAusZwischenablage()
{
    const QString t = QApplication::clipboard()->text();
    // Empty clipboard text is ignored; longer text is cut as TextEinsetzen does.
    if (!t.isEmpty())
        TextEinsetzen(BezMemo, t, m_meldungen);
}

void TObjEditneuForm::textAusDatei()
{
    if (!m_dialoge)
        return;
    const QString pfad = m_dialoge->Oeffnen(QStringLiteral("Textdatei öffnen"),
                                            QFileInfo(m_ansicht.Dok().Kopf.Dateiname).absolutePath(),
                                            QStringLiteral("Textdateien (*.txt);;Alle Dateien (*)"));
    if (pfad.isEmpty())
        return;
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) {
        if (m_meldungen)
            m_meldungen->Fehler(QStringLiteral("Die Datei \"") + pfad + QStringLiteral("\" kann nicht gelesen werden."));
        return; // the text stays as it was
    }
    // At most kTextdateiHoechstens bytes are read. Text is decoded as UTF-8 unless that yields a
    // replacement character, and then it is read as Latin-1. A read that ends inside a multi-byte
    // sequence, or a file holding U+FFFD itself, also takes the Latin-1 path.
    const QByteArray daten = f.read(kTextdateiHoechstens);
    QString text = QString::fromUtf8(daten);
    if (text.contains(QChar::ReplacementCharacter))
        text = QString::fromLatin1(daten);
    // Only CR LF pairs become LF; a lone CR stays.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    TextEinsetzen(BezMemo, text, m_meldungen);
}

void TObjEditneuForm::textKopieren()
{
    QApplication::clipboard()->setText(BezMemo->toPlainText());
}

void TObjEditneuForm::bildSetzen(const QImage &bild)
{
    const int index = Auswahl();
    // Only a picture kind with a selection takes a non-null image.
    if (index < 0 || bild.isNull() || !IstBildArt(m_art))
        return;
    Uebernehmen();
    ObjDataTyp o = m_ansicht.Dok().Objekte[size_t(index)];
    // Every picture is stored converted to RGBA8888 before the change goes through the stack.
    o.Bild = bild.convertToFormat(QImage::Format_RGBA8888);
    {
        const Eigen e(m_eigen);
        ObjektAendern(m_stapel, index, o);
    }
    FelderLaden();
    vorschauJetzt();
}

// Pictures go through the check every editor runs (one message per fault,
// the offer to scale a large picture down).
void TObjEditneuForm::bildAusZwischenablage()
{
    if (!m_meldungen || Auswahl() < 0)
        return;
    if (const std::optional<QImage> bild =
            BildPruefen(QApplication::clipboard()->image(), QStringLiteral("Zwischenablage"), *m_meldungen))
        bildSetzen(*bild);
}

void TObjEditneuForm::bildAusDatei()
{
    if (!m_dialoge || !m_meldungen || Auswahl() < 0)
        return;
    const QString pfad = m_dialoge->Oeffnen(QStringLiteral("Bild öffnen"),
                                            QFileInfo(m_ansicht.Dok().Kopf.Dateiname).absolutePath(),
                                            QStringLiteral("Bilder (*.png *.jpg *.jpeg *.bmp *.gif);;Alle Dateien (*)"));
    if (pfad.isEmpty())
        return;
    // This overload checks the picture read from the path, while the clipboard path passes the
    // image and a source name.
    if (const std::optional<QImage> bild = BildPruefen(pfad, *m_meldungen))
        bildSetzen(*bild);
}

void TObjEditneuForm::bildKopieren()
{
    const int index = Auswahl();
    // Nothing is copied when the selected object has no picture.
    if (index >= 0 && !m_ansicht.Dok().Objekte[size_t(index)].Bild.isNull())
        QApplication::clipboard()->setImage(m_ansicht.Dok().Objekte[size_t(index)].Bild);
}

void TObjEditneuForm::durchsuchen()
{
    if (!m_dialoge || Auswahl() < 0)
        return;
    QString titel, filter;
    const QString alle = QStringLiteral("Alle Dateien (*)");
    const QString dokumente = QStringLiteral("Kalumo-Dokumente (*.kal)");
    // The query kinds link a sound file; the other kinds link a file or a document.
    const bool ton = m_art == artAbfrageBeschriftung || m_art == artAbfrageBild;
    if (m_art == artLinkIntern) {
        titel = QStringLiteral("Zu verknüpfendes Kalumo-Dokument auswählen");
        // The first filter is the one the dialog starts with. Document links start on *.kal, sound
        // and other links start on all files.
        filter = dokumente + QStringLiteral(";;") + alle;
    } else if (ton) {
        titel = QStringLiteral("Zu verknüpfende Tondatei auswählen");
        filter = alle + QStringLiteral(";;Tondateien (*.wav *.mp3 *.ogg)");
    } else {
        titel = QStringLiteral("Zu verknüpfende Datei auswählen");
        filter = alle + QStringLiteral(";;") + dokumente;
    }
    const QString ordner = QFileInfo(m_ansicht.Dok().Kopf.Dateiname).absolutePath();
    const QString pfad = m_dialoge->Oeffnen(titel, ordner, filter);
    if (pfad.isEmpty())
        return;
    // A sound path goes into TondateiEdit; any other path is written into both file fields so they
    // agree.
    if (ton) {
        TondateiEdit->setText(pfad);
    } else {
        DateiEdit->setText(pfad);
        DateiEdit2->setText(pfad);
    }
}

void TObjEditneuForm::relativerPfad()
{
    if (Auswahl() < 0)
        return;
    const QString dokument = m_ansicht.Dok().Kopf.Dateiname;
    // For query kinds only the sound path is converted.
    if (m_art == artAbfrageBeschriftung || m_art == artAbfrageBild) {
        TondateiEdit->setText(RelativerPfad(TondateiEdit->text(), dokument));
        return;
    }
    // A Bild-Link converts the path in DateiEdit2, the other kinds the one in DateiEdit. The
    // result is written to that field and to DateiEdit2.
    QLineEdit *feld = m_art == artBildLink ? DateiEdit2 : DateiEdit;
    const QString neu = RelativerPfad(feld->text(), dokument);
    feld->setText(neu);
    DateiEdit2->setText(neu);
}

void TObjEditneuForm::tonLoeschen()
{
    // Only the field is cleared; there is no check for a selection.
    TondateiEdit->clear();
}

} // namespace kalumo
