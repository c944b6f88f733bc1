// The exchange server's logic, called directly: the requests a client sends
// and the replies it reads back, on a fresh SQLite database per test.

#include "Tauschhilfen.h"

#include "exchange/server/Tauschangaben.h"

#include <QBuffer>
#include <QImage>
#include <QSqlQuery>

namespace kalumo::tausch::test {
namespace {

// Encodes a solid dark-green image of the given size as PNG in memory; the tests use it as a good
// preview, as a file that is not a document (4×4) and as a preview the server refuses (4097×1).
QByteArray PngBytes(int breite, int hoehe)
{
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(Qt::darkGreen);
    QByteArray b;
    QBuffer puffer(&b);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return b;
}

// The access code is checked before anything else; an unregistered id may read, but writing needs
// a registered user whose password matches.
TEST_F(Tauschtest, AccessCodeIsNeededAndWriteOperationsNeedARegisteredUser)
{
    // Anna's id with no password and a wrong code.
    Lehrer fremd{anna.Benutzer, {}, QStringLiteral("FALSCH")};
    EXPECT_EQ(Senden(fremd, QStringLiteral("getkateg")).Grund(), QStringLiteral("Der Zugangscode ist ungültig."));
    EXPECT_EQ(Anmelden(fremd).Grund(), QStringLiteral("Der Zugangscode ist ungültig."));

    // the code compares without regard to case and blanks around it
    Lehrer klein{anna.Benutzer, anna.Kennwort, QStringLiteral(" schule-2026 ")};
    // Senden joins code and password with '#', so this sends " schule-2026 #Geheim#1 ä", with the
    // blank still before the '#'.
    EXPECT_TRUE(Senden(klein, QStringLiteral("getkateg")).Ok());

    // not registered yet: reading works, changing does not
    EXPECT_EQ(KategorieNeu(anna, QStringLiteral("Mathematik")).Grund(),
              QStringLiteral("Der Benutzer ist nicht angemeldet oder das Kennwort ist falsch."));
    // A command reply carries exactly "ok", with no trailing line break.
    const Antwort an = Anmelden(anna);
    EXPECT_EQ(an.Form, Antwort::Art::Befehl);
    EXPECT_EQ(an.Koerper, QByteArray("ok"));
    EXPECT_EQ(KategorieNeu(anna, QStringLiteral("Mathematik")).Koerper, QByteArray("ok"));

    // the same id with a wrong or a missing password acts as nobody
    Lehrer ohneKennwort{anna.Benutzer, {}};
    // Without a password Senden sends the code alone, with no '#' in it.
    EXPECT_FALSE(KategorieNeu(ohneKennwort, QStringLiteral("Deutsch")).Ok());
    EXPECT_EQ(Anmelden(ohneKennwort, QStringLiteral("Eindringling")).Grund(),
              QStringLiteral("Dieser Benutzer ist mit einem anderen Kennwort angemeldet."));
    // Fields are id, name, parent, own count and flags; the first category of a fresh database has
    // id 1 and parent -1. The owner sees flags 3, while the same id without its password sees 0.
    EXPECT_EQ(Senden(ohneKennwort, QStringLiteral("getkateg")).Koerper, QByteArray("ok\n1\tMathematik\t-1\t0\t0\n"));
    EXPECT_EQ(Senden(anna, QStringLiteral("getkateg")).Koerper, QByteArray("ok\n1\tMathematik\t-1\t0\t3\n"));

    // registering again with the right password updates the name
    EXPECT_TRUE(Anmelden(anna, QStringLiteral("Anna Müller")).Ok());
    // Any unknown aktion gets this reason, even from a registered user.
    EXPECT_EQ(Senden(anna, QStringLiteral("gibtsnicht")).Grund(), QStringLiteral("Unbekannte Aktion."));
}

// Reads the stored code and password hashes through the test's own connection, then scans the raw
// SQLite file for the clear texts.
TEST_F(Tauschtest, NoSecretIsStoredInClear)
{
    ASSERT_TRUE(Anmelden(anna).Ok());
    ASSERT_TRUE(Anmelden(bernd).Ok());
    QSqlQuery q(db->Db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT hash FROM zugangscodes")));
    ASSERT_TRUE(q.next());
    const QString codeHash = q.value(0).toString();
    // Only the prefix is checked, not the hash parameters.
    EXPECT_TRUE(codeHash.startsWith(QLatin1String("$argon2id$")));
    EXPECT_FALSE(codeHash.contains(QLatin1String(kCode), Qt::CaseInsensitive));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT kennung, kennwort FROM benutzer ORDER BY kennung")));
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(1).toString().startsWith(QLatin1String("$argon2id$")));
    EXPECT_FALSE(q.value(1).toString().contains(anna.Kennwort));
    ASSERT_TRUE(q.next());
    // Bernd registered with no password, so an empty text is stored, not a hash of the empty
    // string.
    EXPECT_EQ(q.value(1).toString(), QString()); // Bernd has no password
    if (MitPostgres())
        return;  // the rest looks into the SQLite file

    // Closed first so that the file on disk is complete; the -wal file is added because recent
    // writes can still sit there.
    db->Db().close();
    QFile f(ordner.filePath(QLatin1String(kSqliteDatei)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray alles = f.readAll();
    QFile wal(ordner.filePath(QLatin1String(kSqliteDatei) + QLatin1String("-wal")));
    if (wal.open(QIODevice::ReadOnly))
        alles += wal.readAll();
    EXPECT_FALSE(alles.contains(QByteArray(kCode)));
    EXPECT_FALSE(alles.contains(anna.Kennwort.toUtf8()));
}

// GeheimnisPruefen must accept only the secret it was made from, for both hash schemes, and refuse
// any stored text that is not a well-formed hash.
TEST(Geheimnisse, SaltedHashesCheckOnlyTheirSecret)
{
    // today's Argon2id and the PBKDF2 of earlier versions
    const QString a = GeheimnisHashen(QStringLiteral("Kennwort"));
    const QString b = PbkdfHashen(QStringLiteral("Kennwort"), 1000);
    // Two hashes of the same secret differ, so tests can never compare a stored hash with a
    // freshly made one.
    EXPECT_NE(a, GeheimnisHashen(QStringLiteral("Kennwort"))); // each with its own salt
    // HashVeraltet marks the PBKDF2 form as due for rehashing and the Argon2id form as current.
    EXPECT_FALSE(HashVeraltet(a));
    EXPECT_TRUE(HashVeraltet(b));
    EXPECT_NE(a, b); // each with its own salt
    EXPECT_TRUE(GeheimnisPruefen(QStringLiteral("Kennwort"), a));
    EXPECT_TRUE(GeheimnisPruefen(QStringLiteral("Kennwort"), b));
    struct Fall { QString geheimnis; QString gespeichert; bool ok; };
    // Both cost cases only work while a contains "m=19456" and "t=2": if the hash parameters
    // change, replace finds nothing, the hash stays valid, and those two expectations fail.
    const Fall faelle[] = {
        {QStringLiteral("kennwort"), a, false},
        {QString(), a, false},
        {QString(), QString(), true},                 // no password stored: only the empty one
        {QStringLiteral("x"), QString(), false},
        {QStringLiteral("Kennwort"), QStringLiteral("Kennwort"), false}, // a clear text never matches
        {QStringLiteral("Kennwort"), QStringLiteral("pbkdf2-sha256$99999999999$AAAA$BBBB"), false},
        {QStringLiteral("Kennwort"), QStringLiteral("pbkdf2-sha256$1000$$"), false},
        {QStringLiteral("kennwort"), b, false},
        // a cost beyond reason (4 GiB, 1000 passes) is not even tried
        {QStringLiteral("Kennwort"), QString(a).replace(QStringLiteral("m=19456"), QStringLiteral("m=4194304")), false},
        {QStringLiteral("Kennwort"), QString(a).replace(QStringLiteral("t=2"), QStringLiteral("t=1000")), false},
        {QStringLiteral("Kennwort"), a.left(a.size() - 3), false},
        {QStringLiteral("Kennwort"), QStringLiteral("md5$1$a$b"), false},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(GeheimnisPruefen(f.geheimnis, f.gespeichert), f.ok) << qPrintable(f.gespeichert);
    // Pruefspeicher is asked the same pair twice and then a wrong secret against the same hash,
    // which must still be refused.
    Pruefspeicher speicher;
    EXPECT_TRUE(speicher.Pruefen(QStringLiteral("Kennwort"), a));
    EXPECT_TRUE(speicher.Pruefen(QStringLiteral("Kennwort"), a));
    EXPECT_FALSE(speicher.Pruefen(QStringLiteral("Kennwort2"), a));
}

TEST_F(Tauschtest, CategoryTreeWithParentsCountsAndFlags)
{
    ASSERT_TRUE(Anmelden(anna).Ok());
    ASSERT_TRUE(Anmelden(bernd).Ok());
    ASSERT_TRUE(KategorieNeu(anna, QStringLiteral("Biologie")).Ok());
    // KategId looks the name up in a getkateg reply and gives 0 when no record has it.
    const qint64 bio = KategId(anna, QStringLiteral("Biologie"));
    ASSERT_TRUE(KategorieNeu(anna, QStringLiteral("Pflanzen"), bio).Ok());
    const qint64 pflanzen = KategId(anna, QStringLiteral("Pflanzen"));
    ASSERT_TRUE(KategorieNeu(anna, QStringLiteral("Blüten"), pflanzen).Ok());
    ASSERT_TRUE(KategorieNeu(bernd, QStringLiteral("Tiere"), bio).Ok());

    // same name beside it (any case), unknown parent, empty name
    EXPECT_EQ(KategorieNeu(bernd, QStringLiteral("pflanzen"), bio).Grund(),
              QStringLiteral("Eine Kategorie dieses Namens gibt es dort schon."));
    // Parent 999 does not exist in the fresh database.
    EXPECT_EQ(KategorieNeu(bernd, QStringLiteral("X"), 999).Grund(), QStringLiteral("Die Kategorie gibt es nicht."));
    // A name of blanks only counts as missing, so the name is trimmed before it is checked.
    EXPECT_EQ(KategorieNeu(bernd, QStringLiteral("   ")).Grund(), QStringLiteral("Der Name fehlt."));
    // At 256 characters the field is refused for its length, before any name check.
    EXPECT_EQ(KategorieNeu(bernd, QString(256, QLatin1Char('x'))).Grund(),
              QStringLiteral("Der Text im Feld kategname ist zu lang."));

    // Both documents go into Pflanzen, so its own count below is 2, Anna's and Bernd's.
    ASSERT_TRUE(Hochladen(anna, pflanzen, QStringLiteral("Blütenpflanze"), Beispiel("Blütenpflanze.kal")).Ok());
    ASSERT_TRUE(Hochladen(bernd, pflanzen, QStringLiteral("Bernds Blatt"), Beispiel("Tabelle Formen.kal")).Ok());

    // id, name, parent, own count, flags: Biologie holds Bernd's subcategory,
    // Pflanzen Bernd's document, so both are Anna's own but not free (1)
    const QList<QStringList> fuerAnna = Datensaetze(Senden(anna, QStringLiteral("getkateg")));
    // Records come back in the order the categories were made here: Biologie, Pflanzen, Blüten,
    // Tiere.
    ASSERT_EQ(fuerAnna.size(), 4);
    // Blüten and Tiere have no id held in a variable, so their ids are taken from the reply
    // itself.
    const QList<QStringList> erwartet = {
        {QString::number(bio), QStringLiteral("Biologie"), QStringLiteral("-1"), QStringLiteral("0"), QStringLiteral("1")},
        {QString::number(pflanzen), QStringLiteral("Pflanzen"), QString::number(bio), QStringLiteral("2"), QStringLiteral("1")},
        {fuerAnna[2][0], QStringLiteral("Blüten"), QString::number(pflanzen), QStringLiteral("0"), QStringLiteral("3")},
        {fuerAnna[3][0], QStringLiteral("Tiere"), QString::number(bio), QStringLiteral("0"), QStringLiteral("0")},
    };
    EXPECT_EQ(fuerAnna, erwartet);
    const QList<QStringList> fuerBernd = Datensaetze(Senden(bernd, QStringLiteral("getkateg")));
    // The flags depend on who asks: Bernd sees Anna's Biologie as 0 and his own empty Tiere as 3.
    EXPECT_EQ(fuerBernd[0][4], QStringLiteral("0"));
    EXPECT_EQ(fuerBernd[3][4], QStringLiteral("3"));
}

TEST_F(Tauschtest, CategoryRenameMoveDeleteRules)
{
    ASSERT_TRUE(Anmelden(anna).Ok());
    ASSERT_TRUE(Anmelden(bernd).Ok());
    ASSERT_TRUE(KategorieNeu(anna, QStringLiteral("Deutsch")).Ok());
    ASSERT_TRUE(KategorieNeu(anna, QStringLiteral("Englisch")).Ok());
    const qint64 deutsch = KategId(anna, QStringLiteral("Deutsch"));
    const qint64 englisch = KategId(anna, QStringLiteral("Englisch"));
    ASSERT_TRUE(KategorieNeu(anna, QStringLiteral("Grammatik"), deutsch).Ok());
    const qint64 grammatik = KategId(anna, QStringLiteral("Grammatik"));
    ASSERT_TRUE(KategorieNeu(anna, QStringLiteral("Kommas"), grammatik).Ok());
    const qint64 kommas = KategId(anna, QStringLiteral("Kommas"));

    // Each helper sends kategid with the action's own fields, and Senden adds user, version and
    // access code.
    const auto umbenennen = [&](const Lehrer &l, qint64 id, const QString &name) {
        return Senden(l, QStringLiteral("kategumbenennen"),
                      {{QStringLiteral("kategid"), QString::number(id)}, {QStringLiteral("kategname"), name}});
    };
    const auto verschieben = [&](const Lehrer &l, qint64 id, qint64 ziel) {
        return Senden(l, QStringLiteral("kategverschieben"),
                      {{QStringLiteral("kategid"), QString::number(id)}, {QStringLiteral("oberkateg"), QString::number(ziel)}});
    };
    const auto loeschen = [&](const Lehrer &l, qint64 id) {
        return Senden(l, QStringLiteral("kategloeschen"), {{QStringLiteral("kategid"), QString::number(id)}});
    };
    // kalcheckeigenkateg is sent with an empty kategliste; the test reads only its ok or its
    // reason.
    const auto pruefen = [&](const Lehrer &l, qint64 id) {
        return Senden(l, QStringLiteral("kalcheckeigenkateg"),
                      {{QStringLiteral("kategid"), QString::number(id)}, {QStringLiteral("kategliste"), QString()}});
    };
    const QString nichtBearbeitbar = QStringLiteral("Sie können diese Kategorie nicht bearbeiten.");

    EXPECT_EQ(umbenennen(anna, grammatik, QStringLiteral("Sprachlehre")).Koerper, QByteArray("ok"));
    // Englisch and Deutsch are both top level, so "deutsch" clashes with Deutsch whatever the
    // case.
    EXPECT_EQ(umbenennen(anna, englisch, QStringLiteral("deutsch")).Grund(),
              QStringLiteral("Eine Kategorie dieses Namens gibt es dort schon."));
    EXPECT_EQ(umbenennen(anna, englisch, QString()).Grund(), QStringLiteral("Der Name fehlt."));
    // into itself, its child, its grandchild: refused; elsewhere: fine
    for (qint64 ziel : {deutsch, grammatik, kommas})
        EXPECT_EQ(verschieben(anna, deutsch, ziel).Grund(),
                  QStringLiteral("Die Kategorie kann nicht in sich selbst oder in eine ihrer eigenen Unterkategorien "
                                 "verschoben werden."));
    // 4711 is no category in the fresh database.
    EXPECT_EQ(verschieben(anna, grammatik, 4711).Grund(), QStringLiteral("Die Kategorie gibt es nicht."));
    EXPECT_EQ(verschieben(anna, grammatik, englisch).Koerper, QByteArray("ok"));
    // Record 2 is Grammatik, the third category made, and column 2 holds its parent.
    EXPECT_EQ(Datensaetze(Senden(anna, QStringLiteral("getkateg")))[2][2], QString::number(englisch));
    // -5 is stored as -1, the parent value of top level.
    EXPECT_EQ(verschieben(anna, grammatik, -5).Koerper, QByteArray("ok")); // any negative: top level
    EXPECT_EQ(Datensaetze(Senden(anna, QStringLiteral("getkateg")))[2][2], QStringLiteral("-1"));

    // Bernd may do nothing to Anna's categories
    EXPECT_EQ(umbenennen(bernd, englisch, QStringLiteral("E")).Grund(), nichtBearbeitbar);
    EXPECT_EQ(verschieben(bernd, englisch, deutsch).Grund(), nichtBearbeitbar);
    EXPECT_EQ(loeschen(bernd, englisch).Grund(), nichtBearbeitbar);
    EXPECT_EQ(pruefen(bernd, englisch).Grund(), nichtBearbeitbar);
    // Englisch is still empty here (Grammatik left it for top level above), so Anna may edit it.
    EXPECT_EQ(pruefen(anna, englisch).Koerper, QByteArray("ok"));

    // not empty: a subcategory, then a document
    EXPECT_EQ(loeschen(anna, grammatik).Grund(), QStringLiteral("Die Kategorie ist nicht leer."));
    // Kommas has no children, so removing it leaves Grammatik empty until the upload on the next
    // line.
    EXPECT_EQ(loeschen(anna, kommas).Koerper, QByteArray("ok"));
    ASSERT_TRUE(Hochladen(anna, grammatik, QStringLiteral("Blatt"), Beispiel("Lückentext Rhein.kal")).Ok());
    EXPECT_EQ(loeschen(anna, grammatik).Grund(), QStringLiteral("Die Kategorie ist nicht leer."));

    // a document of Bernd in Anna's category takes her rights to edit it
    ASSERT_TRUE(Hochladen(bernd, englisch, QStringLiteral("Vokabeln"), Beispiel("Cluster Tiere.kal")).Ok());
    // Englisch now holds only Bernd's document, and that alone takes Anna's right to check, rename
    // and move it.
    EXPECT_EQ(pruefen(anna, englisch).Grund(), nichtBearbeitbar);
    EXPECT_EQ(umbenennen(anna, englisch, QStringLiteral("Englisch 2")).Grund(), nichtBearbeitbar);
    EXPECT_EQ(verschieben(anna, englisch, deutsch).Grund(), nichtBearbeitbar);
}

TEST_F(Tauschtest, DocumentsUploadListDetailsPreviewChangeDownloadDelete)
{
    ASSERT_TRUE(Anmelden(anna).Ok());
    ASSERT_TRUE(Anmelden(bernd).Ok());
    ASSERT_TRUE(KategorieNeu(anna, QStringLiteral("Biologie")).Ok());
    ASSERT_TRUE(KategorieNeu(anna, QStringLiteral("Erdkunde")).Ok());
    const qint64 bio = KategId(anna, QStringLiteral("Biologie"));
    const qint64 erd = KategId(anna, QStringLiteral("Erdkunde"));
    const QByteArray blume = Beispiel("Blütenpflanze.kal");
    const QByteArray rhein = Beispiel("Lückentext Rhein.kal");
    ASSERT_FALSE(blume.isEmpty());
    const QByteArray vorschau = PngBytes(320, 240);

    // Title, class list and file name are all untidy here; the details below show them as "Die
    // Blüte", "5,6" and "Blütenpflanze.kal".
    const Antwort hoch = Hochladen(anna, bio, QStringLiteral("  Die Blüte  "), blume, QStringLiteral("5, 6,6"),
                                   QStringLiteral("2"), vorschau, QStringLiteral("C:\\Lehrer\\..\\.Blütenpflanze.kal"));
    ASSERT_EQ(hoch.Koerper, QByteArray("ok"));
    // Rhein: Erdkunde, class 7, school types 1 and 2; apfelbaum: Bernd's, Biologie, class 9, type
    // 3; these values drive the filter cases below.
    ASSERT_TRUE(Hochladen(anna, erd, QStringLiteral("Der Rhein"), rhein, QStringLiteral("7"), QStringLiteral("1,2"))
                    .Ok());
    ASSERT_TRUE(Hochladen(bernd, bio, QStringLiteral("apfelbaum"), blume, QStringLiteral("9"), QStringLiteral("3"))
                    .Ok());

    // refusals of an upload: a file that is no document, no file, no title, bad numbers, unknown category
    const QByteArray keinDokument = "KAL-2.24 das ist kein Dokument";
    // A text, a PNG image and the first half of a real document all get the same reason.
    EXPECT_EQ(Hochladen(anna, bio, QStringLiteral("X"), keinDokument).Grund(),
              QStringLiteral("Die Datei ist kein lesbares Kalumo-Dokument."));
    EXPECT_EQ(Hochladen(anna, bio, QStringLiteral("X"), PngBytes(4, 4)).Grund(),
              QStringLiteral("Die Datei ist kein lesbares Kalumo-Dokument."));
    EXPECT_EQ(Hochladen(anna, bio, QStringLiteral("X"), blume.left(blume.size() / 2)).Grund(),
              QStringLiteral("Die Datei ist kein lesbares Kalumo-Dokument."));
    // the base picture ends the file: a byte of its last image data changed (its checksum no longer fits)
    QByteArray bildBeschaedigt = blume;
    // XOR with 0x10 changes one bit of the byte 20 from the end.
    bildBeschaedigt[bildBeschaedigt.size() - 20] = char(bildBeschaedigt[bildBeschaedigt.size() - 20] ^ 0x10);
    EXPECT_EQ(Hochladen(anna, bio, QStringLiteral("X"), bildBeschaedigt).Grund(),
              QStringLiteral("Die Datei ist kein lesbares Kalumo-Dokument."));
    // An empty file part counts as no file.
    EXPECT_EQ(Hochladen(anna, bio, QStringLiteral("X"), {}).Grund(), QStringLiteral("Die Dokumentdatei fehlt."));
    EXPECT_EQ(Hochladen(anna, bio, QStringLiteral(" "), blume).Grund(), QStringLiteral("Der Titel fehlt."));
    // 51 is refused as an invalid class, while an empty list gets a reason of its own.
    EXPECT_EQ(Hochladen(anna, bio, QStringLiteral("X"), blume, QStringLiteral("51")).Grund(),
              QStringLiteral("Ungültige Angabe: klasse."));
    EXPECT_EQ(Hochladen(anna, bio, QStringLiteral("X"), blume, QStringLiteral("")).Grund(),
              QStringLiteral("Keine Klassenstufe angegeben."));
    EXPECT_EQ(Hochladen(anna, bio, QStringLiteral("X"), blume, QStringLiteral("1"), QStringLiteral("a")).Grund(),
              QStringLiteral("Ungültige Angabe: schulart."));
    EXPECT_EQ(Hochladen(anna, 999, QStringLiteral("X"), blume).Grund(), QStringLiteral("Die Kategorie gibt es nicht."));
    // Each of these is refused as a preview: bytes that are no PNG, a PNG 4097 pixels wide, and a
    // good PNG cut to 60 bytes.
    for (const QByteArray &keinVorschaubild : {QByteArray("kein png"), PngBytes(4097, 1), vorschau.left(60)})
        EXPECT_EQ(Hochladen(anna, bio, QStringLiteral("X"), blume, QStringLiteral("1"), QStringLiteral("1"),
                            keinVorschaubild)
                      .Grund(),
                  QStringLiteral("Das Vorschaubild ist kein PNG-Bild."));

    // the list: sorted by title without regard to case, filters by class and school type
    const QString beide = QStringLiteral("%1,%2").arg(bio).arg(erd);
    // Example of the filters: class 6 matches only Die Blüte (5,6), since Rhein is 7 and apfelbaum
    // 9; type 2 matches Die Blüte (2) and Rhein (1,2) but not apfelbaum (3).
    struct Fall { QString kategliste; int klasse; int schulart; QStringList titel; };
    const Fall faelle[] = {
        {beide, 0, 0, {QStringLiteral("apfelbaum"), QStringLiteral("Der Rhein"), QStringLiteral("Die Blüte")}},
        {QString::number(bio), 0, 0, {QStringLiteral("apfelbaum"), QStringLiteral("Die Blüte")}},
        {beide, 6, 0, {QStringLiteral("Die Blüte")}},
        {beide, 0, 2, {QStringLiteral("Der Rhein"), QStringLiteral("Die Blüte")}},
        {beide, 7, 2, {QStringLiteral("Der Rhein")}},
        {beide, 7, 3, {}},
        {QStringLiteral("4711, ,"), 0, 0, {}},
    };
    for (const Fall &f : faelle) {
        QStringList titel;
        // Column 1 of a list record is the title.
        for (const QStringList &s : Liste(anna, f.kategliste, f.klasse, f.schulart))
            titel.append(s.value(1));
        EXPECT_EQ(titel, f.titel) << qPrintable(f.kategliste) << " " << f.klasse << " " << f.schulart;
    }
    // Unknown ids and empty items give an empty list, but a part that is no number refuses the
    // whole request.
    EXPECT_EQ(Senden(anna, QStringLiteral("getkalliste"), {{QStringLiteral("kategliste"), QStringLiteral("1,x")}})
                  .Grund(),
              QStringLiteral("Ungültige Angabe: kategliste."));

    // own documents carry flags 1 for their owner only
    const QList<QStringList> annasSicht = Liste(anna, QString::number(bio));
    const QList<QStringList> berndsSicht = Liste(bernd, QString::number(bio));
    // apfelbaum sorts before Die Blüte without regard to case, so row 0 is Bernd's and row 1
    // Anna's; column 2 holds the flags.
    EXPECT_EQ(annasSicht[0][2], QStringLiteral("0"));
    EXPECT_EQ(annasSicht[1][2], QStringLiteral("1"));
    EXPECT_EQ(berndsSicht[0][2], QStringLiteral("1"));
    EXPECT_EQ(berndsSicht[1][2], QStringLiteral("0"));
    const QString bluete = annasSicht[1][0];

    // details: id, title, description, author, file name, size, date, category, classes, schools, flags
    const Antwort info = Senden(anna, QStringLiteral("getkalinfo"), {{QStringLiteral("kalid"), bluete}});
    // Details come as a list reply with exactly one record of 11 fields.
    ASSERT_EQ(info.Form, Antwort::Art::Liste);
    const QList<QStringList> d = Datensaetze(info);
    ASSERT_EQ(d.size(), 1);
    ASSERT_EQ(d[0].size(), 11);
    EXPECT_EQ(d[0][1], QStringLiteral("Die Blüte"));
    // CR LF and tab are written as the two characters backslash-n and backslash-t, so a record
    // stays on one line.
    EXPECT_EQ(d[0][2], QStringLiteral("Zeile 1\\nZeile 2\\tmit Tab"));
    EXPECT_EQ(d[0][3], QStringLiteral("A. Müller"));
    EXPECT_EQ(d[0][4], QStringLiteral("Blütenpflanze.kal"));
    EXPECT_EQ(d[0][5], QString::number(blume.size()));
    EXPECT_TRUE(QDateTime::fromString(d[0][6], QStringLiteral("dd.MM.yyyy HH:mm")).isValid()) << qPrintable(d[0][6]);
    EXPECT_EQ(d[0][7], QString::number(bio));
    // "5, 6,6" is stored without blanks or duplicates.
    EXPECT_EQ(d[0][8], QStringLiteral("5,6"));
    EXPECT_EQ(d[0][9], QStringLiteral("2"));
    // The last field is 1 only for the owner; Bernd sees 0.
    EXPECT_EQ(d[0][10], QStringLiteral("1"));
    EXPECT_EQ(Datensaetze(Senden(bernd, QStringLiteral("getkalinfo"), {{QStringLiteral("kalid"), bluete}}))[0][10],
              QStringLiteral("0"));

    // preview: the PNG as sent; a document without one answers an empty picture
    const Antwort bild = Senden(bernd, QStringLiteral("getkalvorschaubild"), {{QStringLiteral("kalid"), bluete}});
    // The preview reply carries the PNG bytes as uploaded, with type image/png.
    EXPECT_EQ(bild.Form, Antwort::Art::Bild);
    EXPECT_EQ(bild.Koerper, vorschau);
    EXPECT_EQ(bild.Inhaltstyp(), QByteArray("image/png"));
    // Row 0 of Bernd's view is apfelbaum, uploaded with no preview, so its picture reply has an
    // empty body.
    const Antwort keinBild = Senden(bernd, QStringLiteral("getkalvorschaubild"), {{QStringLiteral("kalid"), berndsSicht[0][0]}});
    EXPECT_EQ(keinBild.Form, Antwort::Art::Bild);
    EXPECT_TRUE(keinBild.Koerper.isEmpty());

    // the download is the file byte for byte, with its safe name
    const Antwort datei = Senden(bernd, QStringLiteral("getkal"), {{QStringLiteral("kalid"), bluete}});
    EXPECT_EQ(datei.Form, Antwort::Art::Datei);
    EXPECT_EQ(datei.Koerper, blume);
    // Directory parts and the leading dot are gone from "C:\Lehrer\..\.Blütenpflanze.kal".
    EXPECT_EQ(datei.Dateiname, QStringLiteral("Blütenpflanze.kal"));
    EXPECT_EQ(Senden(bernd, QStringLiteral("getkal"), {{QStringLiteral("kalid"), QStringLiteral("4711")}}).Grund(),
              QStringLiteral("Das Dokument gibt es nicht."));

    // changing: only the owner; the new values are what the details show
    const QList<std::pair<QString, QString>> neu = {
        {QStringLiteral("kalid"), bluete}, {QStringLiteral("titel"), QStringLiteral("Blüten")},
        {QStringLiteral("autor"), QString()}, {QStringLiteral("klasse"), QStringLiteral("3,1")},
        {QStringLiteral("schulart"), QStringLiteral("4")}, {QStringLiteral("beschreibung"), QStringLiteral("a\\b")},
        {QStringLiteral("kateg"), QString::number(erd)}};
    EXPECT_EQ(Senden(bernd, QStringLiteral("kalinfoupdate"), neu).Grund(),
              QStringLiteral("Sie haben keine Berechtigung für dieses Dokument."));
    // The new kateg moves the document to Erdkunde, as field 7 shows below.
    EXPECT_EQ(Senden(anna, QStringLiteral("kalinfoupdate"), neu).Koerper, QByteArray("ok"));
    const QStringList geaendert =
        Datensaetze(Senden(anna, QStringLiteral("getkalinfo"), {{QStringLiteral("kalid"), bluete}}))[0];
    EXPECT_EQ(geaendert[1], QStringLiteral("Blüten"));
    // The C++ literal "a\\b" is a, backslash, b; TextFeld doubles the backslash, so the details
    // show a\\b.
    EXPECT_EQ(geaendert[2], QStringLiteral("a\\\\b"));
    EXPECT_EQ(geaendert[3], QString());
    EXPECT_EQ(geaendert[7], QString::number(erd));
    // "3,1" comes back sorted as "1,3".
    EXPECT_EQ(geaendert[8], QStringLiteral("1,3"));
    EXPECT_EQ(geaendert[9], QStringLiteral("4"));

    // deleting: only the owner
    EXPECT_EQ(Senden(bernd, QStringLiteral("kalloeschen"), {{QStringLiteral("kalid"), bluete}}).Grund(),
              QStringLiteral("Sie haben keine Berechtigung für dieses Dokument."));
    EXPECT_EQ(Senden(anna, QStringLiteral("kalloeschen"), {{QStringLiteral("kalid"), bluete}}).Koerper,
              QByteArray("ok"));
    // A second delete finds nothing and reports the document as missing.
    EXPECT_EQ(Senden(anna, QStringLiteral("kalloeschen"), {{QStringLiteral("kalid"), bluete}}).Grund(),
              QStringLiteral("Das Dokument gibt es nicht."));
    // Only Rhein and apfelbaum are left.
    EXPECT_EQ(Liste(anna, beide).size(), 2);
}

TEST_F(Tauschtest, UploadLargerThanTheLimitIsRefused)
{
    Tauschboerse::Einstellungen klein;
    klein.HoechstDateigroesse = 1000;
    // Oeffnen replaces db and logik with a fresh database and these settings.
    Oeffnen(klein);
    ASSERT_TRUE(Anmelden(anna).Ok());
    ASSERT_TRUE(KategorieNeu(anna, QStringLiteral("A")).Ok());
    const Antwort a = Hochladen(anna, KategId(anna, QStringLiteral("A")), QStringLiteral("X"), Beispiel("Blütenpflanze.kal"));
    // ZuGross marks the refusal as one of size.
    EXPECT_TRUE(a.ZuGross);
    EXPECT_TRUE(a.Grund().startsWith(QStringLiteral("Die Datei ist zu groß"))) << qPrintable(a.Grund());
    // A is the only category here, hence id "1"; the empty list shows that nothing was stored.
    EXPECT_TRUE(Liste(anna, QStringLiteral("1")).isEmpty());
}

TEST(Tauschangaben, TextFieldsNumbersAndFileNames)
{
    // Tab, CR LF, LF and CR each become an escaped letter, with CR LF as one \n, and a backslash
    // is doubled.
    EXPECT_EQ(TextFeld(QStringLiteral("a\tb\r\nc\nd\re\\f")), QStringLiteral("a\\tb\\nc\\nd\\ne\\\\f"));
    // Blanks and empty items are skipped, and the numbers come back sorted and without duplicates:
    // " 3,1,,3 " gives 1 and 3.
    EXPECT_EQ(NummernLesen(QStringLiteral(" 3,1,,3 ")), QList<int>({1, 3}));
    // 0 and any separator but the comma make the whole list invalid.
    EXPECT_FALSE(NummernLesen(QStringLiteral("0")));
    EXPECT_FALSE(NummernLesen(QStringLiteral("1;2")));
    EXPECT_EQ(NummernAusSpeicher(NummernZumSpeichern({2, 10})), QStringLiteral("2,10"));

    // Folders are dropped, leading dots and quotes and line breaks removed, ".kal" added to a name
    // with no extension, and an empty result becomes "dokument.kal". 300 letters are cut to 196,
    // so with ".kal" the name has 200 characters.
    const std::pair<QString, QString> namen[] = {
        {QStringLiteral("Blatt.kal"), QStringLiteral("Blatt.kal")},
        {QStringLiteral("../../x.kal"), QStringLiteral("x.kal")},
        {QStringLiteral("C:\\Users\\a\\..kal"), QStringLiteral("dokument.kal")},
        {QStringLiteral("...versteckt"), QStringLiteral("versteckt.kal")},
        {QStringLiteral("Alt.VKD"), QStringLiteral("Alt.VKD")},
        {QStringLiteral("a\"b\nc.kal"), QStringLiteral("abc.kal")},
        {QString(), QStringLiteral("dokument.kal")},
        {QString(300, QLatin1Char('a')), QString(196, QLatin1Char('a')) + QStringLiteral(".kal")},
    };
    for (const auto &[rein, raus] : namen)
        EXPECT_EQ(SichererDateiname(rein), raus) << qPrintable(rein);
}

} // namespace
} // namespace kalumo::tausch::test
