#pragma once
// The main window with an example document for the exercise tests: scripted
// messages, dialogs, settings, sound and clock, the sound files in place,
// the end message instead of the result window; and the mouse and keys as
// a pupil uses them. KALUMO_BILDSCHIRMFOTOS=FOLDER keeps pictures.

#include "app/TForm1.h"
#include "exercise/TUebFertigForm.h"
#include "exercise/TUebungPan.h"
#include "exercise/Uebungsaktionen.h"
#include "platform/Dateidialoge.h"
#include "platform/Einstellungsspeicher.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <stdexcept>
#include <vector>

namespace kalumo::test {

inline QString beispiel(const char *name)
{
    return QStringLiteral(KALUMO_BEISPIELE_ORDNER) + "/" + QString::fromUtf8(name);
}

inline void foto(QWidget &w, const char *name)
{
    const QString ordner = qEnvironmentVariable("KALUMO_BILDSCHIRMFOTOS");
    if (ordner.isEmpty())
        return;
    QCoreApplication::processEvents(); // pending layout requests first
    w.grab().save(ordner + "/" + name);
}

// A move with the buttons held, as the mouse sends it while dragging.
inline void bewegen(QWidget *w, QPoint p, Qt::MouseButtons knoepfe)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::NoButton, knoepfe, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void ziehen(QWidget *w, QPoint von, QPoint nach)
{
    QTest::mousePress(w, Qt::LeftButton, {}, von);
    constexpr int kSchritte = 6;
    for (int i = 1; i <= kSchritte; ++i)
        bewegen(w, von + (nach - von) * i / kSchritte, Qt::LeftButton);
    QTest::mouseRelease(w, Qt::LeftButton, {}, nach);
}

struct Fenster
{
    SkriptMeldungen meldungen;
    SkriptDateidialoge dialoge;
    EinstellungsspeicherImSpeicher speicher;
    SkriptTonausgabe ton;
    Handuhr uhr{5000};
    QTemporaryDir klaenge;
    QTemporaryDir dateien;   // protocols and best lists
    TForm1 form;

    explicit Fenster(const char *dokument)
    {
        form.MeldungenSetzen(&meldungen);
        form.DateidialogeSetzen(&dialoge);
        form.EinstellungsspeicherSetzen(&speicher);
        form.ZentraleKonfigurationSetzen({});
        form.TonausgabeSetzen(&ton);
        form.UhrSetzen(&uhr);
        if (dokument)
            form.ArgumenteSetzen({beispiel(dokument)});
        form.resize(1024, 740);
        form.show();
        form.ErsteAktivierungAusfuehren();
        // the feedback sounds exist (the output is scripted)
        for (const char *datei : {"richtig1.wav", "falsch1.wav"}) {
            QFile f(klaenge.filePath(QString::fromLatin1(datei)));
            f.open(QIODevice::WriteOnly);
        }
        EinstellungenTyp &e = form.Einstellungen();
        e.Ordner.Sound = klaenge.path() + "/";
        e.UebOptZeigen = false;
        e.UebNameEingabe = false;
        // the end message instead of the result window, unless a test wants it
        e.UebErgebAnzeigen = false;
        e.Ordner.Protokolle = dateien.filePath("protokolle") + "/";
        e.Ordner.Bestenlisten = dateien.filePath("bestenlisten") + "/";
        QDir().mkpath(e.Ordner.Protokolle);
        QDir().mkpath(e.Ordner.Bestenlisten);
        // a result window nobody drives goes back to the learning view
        form.UebFertigForm()->FahrerSetzen([](TUebFertigForm &w) { w.LernansichtKnopf()->click(); });
    }

    Sitzung &s() { return form.Programmzustand(); }
    Uebung &u() { return s().Uebungsobjekt(); }
    TUebungPan *pan() const { return form.UebungsFlaeche(); }
    QToolButton *knopf(const char *name) const { return form.findChild<QToolButton *>(name); }
    bool pauseAbwarten() { return QTest::qWaitFor([this] { return !pan()->Wartet(); }, 5000); }
    const UebElement &karte(int objekt)
    {
        for (const UebElement &e : u().Elemente())
            if (e.Sichtbar && e.Art == ElementArt::Karte && e.Objekt == objekt)
                return e;
        throw std::runtime_error("keine Karte");
    }
    // Where the card's grab point is released: the pointer on the middle of
    // the target.
    QPoint ablage(int, int ziel) { return *u().Zielmitte(ziel); }
    void starten()
    {
        form.Aktion("IndividualUebung1")->trigger();
        QCoreApplication::processEvents();
    }
};

inline void schreiben(QWidget *w, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

inline std::vector<const UebElement *> sichtbare(const Uebung &u, ElementArt art)
{
    std::vector<const UebElement *> aus;
    for (const UebElement &e : u.Elemente())
        if (e.Sichtbar && e.Art == art)
            aus.push_back(&e);
    return aus;
}


} // namespace kalumo::test
