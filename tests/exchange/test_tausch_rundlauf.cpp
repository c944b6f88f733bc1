// kalumo-tool tausch against the real kalumo-tauschboerse: two teachers
// register, make categories, upload two examples, list and filter, look at
// details and preview, change, download into an empty folder, delete, and
// rename, move and delete categories. The second teacher sees the first one's
// documents without " (*)" and may not delete them.

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Lauf
{
    int code = -1;
    QByteArray aus, fehler;
    QJsonObject json() const { return QJsonDocument::fromJson(aus).object(); }
};

class Server
{
public:
    explicit Server(const QString &daten)
    {
        m_p.setProcessChannelMode(QProcess::SeparateChannels);
        m_p.start(QStringLiteral(KALUMO_TAUSCHSERVER),
                  {"--daten", daten, "--adresse", "127.0.0.1", "--port", "0", "--zugangscode", "SCHULE"});
        // the first line names the port the system gave
        QByteArray zeile;
        for (int i = 0; i < 300 && !zeile.contains('\n'); ++i) {
            m_p.waitForReadyRead(100);
            zeile += m_p.readAllStandardOutput();
        }
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Port (\\d+)")).match(QString::fromUtf8(zeile));
        if (m.hasMatch())
            m_port = m.captured(1).toInt();
    }
    ~Server()
    {
        m_p.kill();
        m_p.waitForFinished();
    }
    int Port() const { return m_port; }
    QString Adresse() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_port); }

private:
    QProcess m_p;
    int m_port = 0;
};

Lauf werkzeug(const Server &s, const QString &benutzer, const QStringList &befehl)
{
    QStringList argumente{"tausch", "--endpoint", s.Adresse(), "--benutzer", benutzer, "--zugangscode", "SCHULE",
                          "--kennwort", benutzer + "-pw", "--timeout", "20"};
    argumente += befehl;
    QProcess p;
    p.start(QStringLiteral(KALUMO_TOOL), argumente);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// The id of the category with this name in the tree of `kategorien`.
int kategorie(const QJsonObject &baum, const QString &name)
{
    for (const QJsonValue &k : baum.value("categories").toArray())
        if (k.toObject().value("name").toString() == name)
            return k.toObject().value("id").toInt();
    return -1;
}

QJsonObject kategorieEintrag(const QJsonObject &baum, int id)
{
    for (const QJsonValue &k : baum.value("categories").toArray())
        if (k.toObject().value("id").toInt() == id)
            return k.toObject();
    return {};
}

QString beispiel(const char *name)
{
    return QDir(QStringLiteral(KALUMO_BEISPIELE_ORDNER)).filePath(QString::fromUtf8(name));
}

QByteArray inhalt(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(TauschRundlauf, ZweiLehrkraefteMitWerkzeugUndServer)
{
    QTemporaryDir daten, ziel, vorschau;
    Server server(daten.path());
    ASSERT_GT(server.Port(), 0) << "the server did not name its port";
    const QString a = QStringLiteral("KALUMO-LX-A"), b = QStringLiteral("KALUMO-LX-B");

    // registration
    Lauf l = werkzeug(server, a, {"zugang", "--name", "Frau Adler", "--email", "adler@schule.example"});
    ASSERT_EQ(l.code, 0) << l.fehler.toStdString();
    EXPECT_TRUE(l.json().value("ok").toBool());
    ASSERT_EQ(werkzeug(server, b, {"zugang", "--name", "Herr Berg", "--email", "berg@schule.example"}).code, 0);

    // categories: Mathematik with Brüche below it, and Deutsch
    ASSERT_EQ(werkzeug(server, a, {"kategorie-neu", "Mathematik"}).code, 0);
    ASSERT_EQ(werkzeug(server, a, {"kategorie-neu", "Deutsch"}).code, 0);
    QJsonObject baum = werkzeug(server, a, {"kategorien"}).json();
    const int mathe = kategorie(baum, "Mathematik"), deutsch = kategorie(baum, "Deutsch");
    ASSERT_GT(mathe, 0);
    ASSERT_GT(deutsch, 0);
    ASSERT_EQ(werkzeug(server, a, {"kategorie-neu", QStringLiteral("Brüche"), "--ober", QString::number(mathe)}).code, 0);
    baum = werkzeug(server, a, {"kategorien"}).json();
    const int brueche = kategorie(baum, QStringLiteral("Brüche"));
    ASSERT_GT(brueche, 0);
    EXPECT_EQ(kategorieEintrag(baum, brueche).value("parent").toInt(), mathe);

    // two examples uploaded, one for class 5 and 6, one for class 7
    const QString rhein = beispiel("Lückentext Rhein.kal"), formen = beispiel("Tabelle Formen.kal");
    l = werkzeug(server, a, {"hochladen", rhein, "--titel", "Der Rhein", "--kateg", QString::number(brueche),
                             "--klasse", "5,6", "--schulart", "3", "--autor", "Frau Adler"});
    ASSERT_EQ(l.code, 0) << l.fehler.toStdString();
    l = werkzeug(server, a, {"hochladen", formen, "--titel", "Formen", "--kateg", QString::number(mathe),
                             "--klasse", "7", "--schulart", "3"});
    ASSERT_EQ(l.code, 0) << l.fehler.toStdString();
    // an upload without a title is refused before any request
    EXPECT_EQ(werkzeug(server, a, {"hochladen", formen, "--titel", "", "--kateg", QString::number(mathe),
                                   "--klasse", "7", "--schulart", "3"}).code, 1);

    // the tree counts both for Mathematik, marked as the user's own
    baum = werkzeug(server, a, {"kategorien"}).json();
    EXPECT_EQ(kategorieEintrag(baum, mathe).value("text").toString(), QStringLiteral("Mathematik (*) (2)"));

    // the list of Mathematik holds both; the filter for class 7 only "Formen"
    QJsonObject liste = werkzeug(server, a, {"dokumente", QString::number(mathe)}).json();
    QJsonArray dokumente = liste.value("documents").toArray();
    ASSERT_EQ(dokumente.size(), 2);
    EXPECT_EQ(liste.value("label").toString(), QStringLiteral("Verfügbare Dokumente (2):"));
    int rheinId = -1, formenId = -1;
    for (const QJsonValue &d : dokumente) {
        const QJsonObject o = d.toObject();
        EXPECT_TRUE(o.value("text").toString().contains(QStringLiteral("(*)"))) << o.value("text").toString().toStdString();
        (o.value("title").toString() == QStringLiteral("Der Rhein") ? rheinId : formenId) = o.value("id").toInt();
    }
    ASSERT_GT(rheinId, 0);
    ASSERT_GT(formenId, 0);
    dokumente = werkzeug(server, a, {"dokumente", QString::number(mathe), "--klasse", "7"}).json().value("documents").toArray();
    ASSERT_EQ(dokumente.size(), 1);
    EXPECT_EQ(dokumente[0].toObject().value("title").toString(), QStringLiteral("Formen"));

    // details and the preview picture the upload made from the learning view
    l = werkzeug(server, a, {"info", QString::number(rheinId)});
    ASSERT_EQ(l.code, 0) << l.fehler.toStdString();
    EXPECT_TRUE(l.json().value("details").toString().contains(QStringLiteral("Der Rhein")));
    const QString png = vorschau.filePath("rhein.png");
    ASSERT_EQ(werkzeug(server, a, {"vorschau", QString::number(rheinId), png}).code, 0);
    EXPECT_EQ(QImage(png).width(), 320);

    // a change of the title
    l = werkzeug(server, a, {"aendern", QString::number(rheinId), "--titel", "Der Rhein im Wandel", "--kateg",
                             QString::number(brueche), "--klasse", "5", "--schulart", "3"});
    ASSERT_EQ(l.code, 0) << l.fehler.toStdString();
    EXPECT_TRUE(werkzeug(server, a, {"info", QString::number(rheinId)}).json().value("details").toString()
                    .contains(QStringLiteral("Der Rhein im Wandel")));

    // download into an empty folder: the very bytes that went up; a second time beside it
    l = werkzeug(server, a, {"laden", QString::number(rheinId), ziel.path()});
    ASSERT_EQ(l.code, 0) << l.fehler.toStdString();
    const QString geladen = l.json().value("file").toString();
    EXPECT_EQ(QFileInfo(geladen).absolutePath(), QDir(ziel.path()).absolutePath());
    EXPECT_EQ(inhalt(geladen), inhalt(rhein));
    const QString zweiter = werkzeug(server, a, {"laden", QString::number(rheinId), ziel.path()}).json().value("file").toString();
    EXPECT_NE(zweiter, geladen);
    EXPECT_TRUE(zweiter.contains(QStringLiteral(" (2)"))) << zweiter.toStdString();

    // the second teacher sees the documents as someone else's and may not delete them
    liste = werkzeug(server, b, {"dokumente", QString::number(mathe)}).json();
    ASSERT_EQ(liste.value("documents").toArray().size(), 2);
    for (const QJsonValue &d : liste.value("documents").toArray()) {
        EXPECT_FALSE(d.toObject().value("text").toString().contains(QStringLiteral("(*)")));
        EXPECT_EQ(d.toObject().value("flags").toInt(), 0);
    }
    EXPECT_EQ(kategorieEintrag(werkzeug(server, b, {"kategorien"}).json(), mathe).value("text").toString(),
              QStringLiteral("Mathematik (2)"));
    l = werkzeug(server, b, {"loeschen", QString::number(rheinId)});
    EXPECT_EQ(l.code, 1);
    EXPECT_FALSE(l.fehler.isEmpty());
    EXPECT_EQ(werkzeug(server, a, {"dokumente", QString::number(mathe)}).json().value("documents").toArray().size(), 2);

    // categories: rename, moving into its own subtree refused without a request, move, delete
    ASSERT_EQ(werkzeug(server, a, {"kategorie-umbenennen", QString::number(brueche), QStringLiteral("Bruchrechnen")}).code, 0);
    EXPECT_EQ(werkzeug(server, a, {"kategorie-verschieben", QString::number(mathe), QString::number(brueche)}).code, 1);
    // a category that still holds a document is not deleted
    EXPECT_EQ(werkzeug(server, a, {"kategorie-loeschen", QString::number(brueche)}).code, 1);
    ASSERT_EQ(werkzeug(server, a, {"loeschen", QString::number(rheinId)}).code, 0);
    ASSERT_EQ(werkzeug(server, a, {"kategorie-verschieben", QString::number(brueche), QString::number(deutsch)}).code, 0);
    baum = werkzeug(server, a, {"kategorien"}).json();
    EXPECT_EQ(kategorieEintrag(baum, brueche).value("name").toString(), QStringLiteral("Bruchrechnen"));
    EXPECT_EQ(kategorieEintrag(baum, brueche).value("parent").toInt(), deutsch);
    ASSERT_EQ(werkzeug(server, a, {"kategorie-loeschen", QString::number(brueche)}).code, 0);
    ASSERT_EQ(werkzeug(server, a, {"loeschen", QString::number(formenId)}).code, 0);
    baum = werkzeug(server, a, {"kategorien"}).json();
    EXPECT_EQ(kategorie(baum, QStringLiteral("Bruchrechnen")), -1);
    EXPECT_EQ(kategorieEintrag(baum, mathe).value("text").toString(), QStringLiteral("Mathematik (*) (0)"));
}
