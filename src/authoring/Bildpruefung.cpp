#include "authoring/Bildpruefung.h"

#include <QFileInfo>
#include <QImageReader>

namespace kalumo {

namespace {

constexpr int kLeseGrenzeMB = 512; // what one picture may take in memory while it is read

bool zuGross(QSize s)
{
    return s.width() > kBildHoechstmass || s.height() > kBildHoechstmass;
}

QImage einheitlich(QImage bild)
{
    return bild.convertToFormat(QImage::Format_RGBA8888);
}

} // namespace

QString BildVerkleinernFrage(const QString &name, QSize groesse)
{
    return QStringLiteral("Das Bild \"%1\" ist %2 × %3 Pixel groß und würde das Dokument sehr groß machen.\r\n"
                          "Soll es auf höchstens %4 × %4 Pixel verkleinert werden?")
        .arg(name)
        .arg(groesse.width())
        .arg(groesse.height())
        .arg(kBildHoechstmass);
}

std::optional<QImage> BildPruefen(const QString &pfad, Meldungen &meldungen)
{
    const QString fehler = QStringLiteral("Die Datei \"") + pfad
                           + QStringLiteral("\" kann nicht als Bild gelesen werden. Sie ist beschädigt oder kein "
                                            "Bild in einem bekannten Format (PNG, JPEG, BMP, GIF).");
    QImageReader leser(pfad);
    leser.setAutoTransform(true);
    leser.setAllocationLimit(kLeseGrenzeMB);
    QSize groesse = leser.size();
    if (!leser.canRead()) {
        meldungen.Fehler(fehler);
        return std::nullopt;
    }
    // the orientation a camera stored turns width and height
    if (groesse.isValid() && (leser.transformation() & QImageIOHandler::TransformationRotate90))
        groesse.transpose();
    bool verkleinern = false;
    if (groesse.isValid() && zuGross(groesse))
        verkleinern = meldungen.Frage(BildVerkleinernFrage(QFileInfo(pfad).fileName(), groesse)) == Antwort::Ja;
    if (verkleinern && !(leser.transformation() & QImageIOHandler::TransformationRotate90))
        leser.setScaledSize(groesse.scaled(kBildHoechstmass, kBildHoechstmass, Qt::KeepAspectRatio));
    QImage bild = leser.read();
    if (bild.isNull()) {
        meldungen.Fehler(fehler);
        return std::nullopt;
    }
    if (verkleinern && zuGross(bild.size()))
        bild = bild.scaled(kBildHoechstmass, kBildHoechstmass, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!groesse.isValid() && zuGross(bild.size()))
        return BildPruefen(bild, QFileInfo(pfad).fileName(), meldungen);
    return einheitlich(std::move(bild));
}

std::optional<QImage> BildPruefen(const QImage &bild, const QString &name, Meldungen &meldungen)
{
    if (bild.isNull()) {
        meldungen.Fehler(QStringLiteral("\"") + name + QStringLiteral("\" enthält kein Bild."));
        return std::nullopt;
    }
    if (zuGross(bild.size()) && meldungen.Frage(BildVerkleinernFrage(name, bild.size())) == Antwort::Ja)
        return einheitlich(bild.scaled(kBildHoechstmass, kBildHoechstmass, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return einheitlich(bild);
}

} // namespace kalumo
