// The exchange server over HTTP on 127.0.0.1, a free port: requests made
// with Qt Network's own multipart writer, as the program's client sends them.

#include "Tauschhilfen.h"

#include "exchange/server/Tauschserver.h"

#include <QEventLoop>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace kalumo::tausch::test {
namespace {

struct HttpAntwort
{
    int Status = 0;
    QByteArray Koerper;
    QByteArray Inhaltstyp;
    QByteArray Anhang; // Content-Disposition
    QNetworkReply::NetworkError Fehler = QNetworkReply::NoError;
};

// Blocks in a local event loop until the reply finishes or 30 seconds pass, whichever comes first,
// so a server that never answers gives back an unfinished reply instead of hanging the test.
// Everything is copied out, so the result outlives the reply.
HttpAntwort Warten(QNetworkReply *r)
{
    QEventLoop schleife;
    QTimer zeit;
    zeit.setSingleShot(true);
    QObject::connect(r, &QNetworkReply::finished, &schleife, &QEventLoop::quit);
    QObject::connect(&zeit, &QTimer::timeout, &schleife, &QEventLoop::quit);
    zeit.start(30000);
    // If the reply finished before the connections were made, finished will not be emitted again,
    // and exec() would wait the whole 30 seconds for nothing.
    if (!r->isFinished())
        schleife.exec();
    HttpAntwort a;
    // Stays 0 when no HTTP status line arrived, for example when the server cut the connection.
    a.Status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    a.Koerper = r->readAll();
    a.Inhaltstyp = r->rawHeader("Content-Type");
    a.Anhang = r->rawHeader("Content-Disposition");
    a.Fehler = r->error();
    // The reply is freed once control next returns to an event loop, after its data has been
    // copied. Because Post makes it the parent of the multipart, the multipart goes with it.
    r->deleteLater();
    return a;
}

class Tauschhttp : public Tauschtest
{
protected:
    void SetUp() override
    {
        Tauschtest::SetUp();
        ServerStarten({});
    }

    // The server over the fixture's database: its pool opens connections of its own.
    void ServerStarten(const Tauschboerse::Einstellungen &einst)
    {
        // The previous server is destroyed before the new one is made, so at most one runs over
        // the fixture's database at a time.
        server.reset();
        Tauschserver::Einstellungen werte;
        werte.Logik = einst;
        werte.Arbeiter = 3;
        server = std::make_unique<Tauschserver>(werte, wache);
        // An empty adresse means SQLite in the fixture's temporary folder; otherwise adresse names
        // a PostgreSQL database. The lambda captures by value because the server calls it later,
        // whenever its pool opens a connection.
        const QString ziel = adresse.isEmpty() ? ordner.path() : adresse;
        const bool postgres = !adresse.isEmpty();
        QString fehler;
        ASSERT_TRUE(server->Starten(
            [ziel, postgres](Tauschdatenbank &d, QString *f) {
                return postgres ? d.PostgresOeffnen(ziel, f) : d.SqliteOeffnen(ziel, f);
            },
            &fehler))
            << qPrintable(fehler);
        // Port 0 lets the system choose a free port; Lauschen returns the one actually bound, and
        // 0 fails the test.
        port = server->Lauschen(QHostAddress::LocalHost, 0);
        ASSERT_NE(port, 0);
    }
    void TearDown() override { server.reset(); }

    QUrl Adresse(const QString &pfad = QStringLiteral("/")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(pfad));
    }

    static void Textteil(QHttpMultiPart *m, const QString &name, const QString &wert)
    {
        QHttpPart t;
        t.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
        t.setBody(wert.toUtf8());
        m->append(t);
    }

    // Sends one multipart POST to the root path. The given fields come first in their order, then
    // an optional file part named kaldatei, and the credentials always come last.
    HttpAntwort Post(const Lehrer &l, const QList<std::pair<QString, QString>> &felder,
                     const QByteArray &datei = {}, const QString &dateiname = {})
    {
        auto *m = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        for (const auto &[name, wert] : felder)
            Textteil(m, name, wert);
        // isNull rather than isEmpty: the default {} is null and sends no file part, while a
        // non-null empty array would still send an empty file.
        if (!datei.isNull()) {
            QHttpPart d;
            d.setHeader(QNetworkRequest::ContentDispositionHeader,
                        QStringLiteral("form-data; name=\"kaldatei\"; filename=\"%1\"").arg(dateiname));
            d.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
            d.setBody(datei);
            m->append(d);
        }
        Textteil(m, QStringLiteral("benutzer"), l.Benutzer);
        Textteil(m, QStringLiteral("kalversion"), QStringLiteral("5.5"));
        // The code alone, or code#password when the teacher has a password; for example, code X
        // with password k gives "X#k".
        Textteil(m, QStringLiteral("zugangscode"), l.Kennwort.isEmpty() ? l.Code : l.Code + QLatin1Char('#') + l.Kennwort);
        QNetworkReply *r = netz.post(QNetworkRequest(Adresse()), m);
        // The upload reads from the multipart until it ends, so the multipart must live as long as
        // the reply; making it the reply's child ties their lifetimes together.
        m->setParent(r);
        return Warten(r);
    }

    std::unique_ptr<Tauschserver> server;
    quint16 port = 0;
    QNetworkAccessManager netz;
};

TEST_F(Tauschhttp, ARoundOverHttp)
{
    const HttpAntwort an = Post(anna, {{QStringLiteral("aktion"), QStringLiteral("createbenutzer")},
                                       {QStringLiteral("name"), QStringLiteral("Anna Müller")},
                                       {QStringLiteral("email"), QStringLiteral("a@schule.example")}});
    EXPECT_EQ(an.Status, 200);
    EXPECT_EQ(an.Koerper, QByteArray("ok"));
    ASSERT_EQ(Post(anna, {{QStringLiteral("aktion"), QStringLiteral("createkateg")},
                          {QStringLiteral("kategname"), QStringLiteral("Erdkunde")},
                          {QStringLiteral("oberkateg"), QStringLiteral("-1")}})
                  .Koerper,
              QByteArray("ok"));
    const HttpAntwort kat = Post(anna, {{QStringLiteral("aktion"), QStringLiteral("getkateg")}});
    // After the ok line comes one tab-separated line per category, starting with id 1, the name
    // and parent -1.
    EXPECT_EQ(kat.Koerper, QByteArray("ok\n1\tErdkunde\t-1\t0\t3\n"));
    EXPECT_TRUE(kat.Inhaltstyp.startsWith("text/plain"));

    const QByteArray rhein = Beispiel("Lückentext Rhein.kal");
    const HttpAntwort hoch = Post(anna,
                                  {{QStringLiteral("aktion"), QStringLiteral("kalhochladen")},
                                   {QStringLiteral("titel"), QStringLiteral("Der Rhein")},
                                   {QStringLiteral("autor"), QString()},
                                   {QStringLiteral("klasse"), QStringLiteral("7")},
                                   {QStringLiteral("schulart"), QStringLiteral("1")},
                                   {QStringLiteral("beschreibung"), QString()},
                                   {QStringLiteral("kateg"), QStringLiteral("1")}},
                                  rhein, QStringLiteral("Lückentext Rhein.kal"));
    EXPECT_EQ(hoch.Koerper, QByteArray("ok"));

    const HttpAntwort laden = Post(bernd, {{QStringLiteral("aktion"), QStringLiteral("getkal")},
                                           {QStringLiteral("kalid"), QStringLiteral("1")}});
    EXPECT_EQ(laden.Status, 200);
    EXPECT_EQ(laden.Koerper, rhein);
    EXPECT_EQ(laden.Inhaltstyp, QByteArray("application/octet-stream"));
    // The umlaut in the uploaded file name comes back UTF-8 encoded in Content-Disposition.
    EXPECT_EQ(laden.Anhang, QStringLiteral("attachment; filename=\"Lückentext Rhein.kal\"").toUtf8());

    // The same user with a wrong code. A refused login still answers 200, with "fehler" and the
    // reason as lines of the body.
    const HttpAntwort falsch = Post(Lehrer{anna.Benutzer, {}, QStringLiteral("NEIN")},
                                    {{QStringLiteral("aktion"), QStringLiteral("getkateg")}});
    EXPECT_EQ(falsch.Status, 200);
    EXPECT_EQ(falsch.Koerper, QStringLiteral("fehler\nDer Zugangscode ist ungültig.\n").toUtf8());
}

TEST_F(Tauschhttp, VersionFileWrongMethodAndBadBodies)
{
    // The version file is served on GET, but GET on the action path gets 405, and a urlencoded
    // POST gets 400, since the actions are read only from multipart bodies.
    const HttpAntwort v = Warten(netz.get(QNetworkRequest(Adresse(QStringLiteral("/kalumo/version.txt")))));
    EXPECT_EQ(v.Status, 200);
    EXPECT_EQ(v.Koerper, logik->Versionstext());

    const HttpAntwort g = Warten(netz.get(QNetworkRequest(Adresse())));
    EXPECT_EQ(g.Status, 405);
    EXPECT_TRUE(g.Koerper.startsWith("fehler\n"));

    QNetworkRequest r(Adresse());
    r.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    const HttpAntwort u = Warten(netz.post(r, QByteArray("aktion=getkateg")));
    EXPECT_EQ(u.Status, 400);
    EXPECT_TRUE(u.Koerper.startsWith("fehler\n"));
}

TEST_F(Tauschhttp, ARequestBeyondTheLimitIsCutOffAndTheServerGoesOn)
{
    Tauschboerse::Einstellungen klein;
    klein.HoechstDateigroesse = 64 * 1024;
    klein.HoechstVorschau = 0;
    // The server is stopped before the fixture reopens with the small limits, and then started
    // again with the same limits.
    server.reset();
    Oeffnen(klein);
    ServerStarten(klein);
    ASSERT_TRUE(Anmelden(anna).Ok());

    // far more than limit plus the allowance for fields: the connection ends early
    const HttpAntwort gross = Post(anna, {{QStringLiteral("aktion"), QStringLiteral("kalhochladen")}},
                                   QByteArray(3 * 1024 * 1024, 'x'), QStringLiteral("gross.kal"));
    // The server may answer 413, or just close the connection, in which case the reply has a
    // network error and status 0.
    EXPECT_TRUE(gross.Status == 413 || gross.Fehler != QNetworkReply::NoError) << gross.Status;
    EXPECT_NE(gross.Koerper, QByteArray("ok"));

    // the server still answers
    const HttpAntwort danach = Post(anna, {{QStringLiteral("aktion"), QStringLiteral("getkateg")}});
    // A bare "ok\n" means the list of categories is empty and the server still serves requests
    // after the cut-off upload.
    EXPECT_EQ(danach.Koerper, QByteArray("ok\n"));
}

} // namespace
} // namespace kalumo::tausch::test
