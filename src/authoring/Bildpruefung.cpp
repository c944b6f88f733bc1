/*
 * Checks a picture an editor inserts, either from a file or from memory, and asks the author
 * whether to scale down one whose width or height is above kBildHoechstmass. For a file, the size
 * is read from its header first and turned for a stored camera rotation. The question and the
 * document-fit check both use that size, before the pixels are decoded. A picture that is not
 * scaled is read at full size through BilddateiLesen; a scaled one is read through the reader.
 * Every picture that passes is returned as RGBA8888, and a failure reports its message through
 * meldungen and gives nullopt.
 */
#include "authoring/Bildpruefung.h"

#include "authoring/NeueDokumente.h"
#include "document/PngBild.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace kalumo {

namespace {

constexpr int kLeseGrenzeMB = 512; // what one picture may take in memory while it is read

bool zuGross(QSize s)
{
    // Strictly greater: a side of exactly 4000 pixels asks nothing.
    return s.width() > kBildHoechstmass || s.height() > kBildHoechstmass;
}

// What the reader of documents takes again.
bool DokumenttauglichesBild(QSize s)
{
    // The product is taken in qint64 because, for example, 50000 × 50000 is 2.5 billion and would
    // overflow an int.
    return s.width() <= kPngMaxSeite && s.height() <= kPngMaxSeite
           && qint64(s.width()) * s.height() <= kPngMaxPixel;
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
    const QString name = QFileInfo(pfad).fileName();
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        meldungen.Fehler(QStringLiteral("Die Datei \"") + pfad + QStringLiteral("\" kann nicht geöffnet werden: ")
                         + datei.errorString());
        return std::nullopt;
    }
    const QString keinBild = QStringLiteral("Die Datei \"") + pfad
                             + QStringLiteral("\" kann nicht als Bild gelesen werden. Sie ist beschädigt oder kein "
                                              "Bild in einem bekannten Format (PNG, JPEG, BMP, GIF).");
    QImageReader leser(&datei);
    leser.setAutoTransform(true);
    leser.setAllocationLimit(kLeseGrenzeMB);
    // Taken from the header before decoding; it may be invalid when the format does not tell it,
    // and then the checks below wait until the picture is read.
    QSize groesse = leser.size();
    if (!leser.canRead()) {
        meldungen.Fehler(keinBild);
        return std::nullopt;
    }
    // the orientation a camera stored turns width and height
    const bool gedreht = leser.transformation() & QImageIOHandler::TransformationRotate90;
    // A photo stored as 6000 × 4000 and rotated by 90 degrees is shown and checked as 4000 × 6000.
    if (groesse.isValid() && gedreht)
        groesse.transpose();
    bool verkleinern = false;
    if (groesse.isValid() && zuGross(groesse))
        verkleinern = meldungen.Frage(BildVerkleinernFrage(name, groesse)) == Antwort::Ja;
    // When the author agreed to scale, the document-fit check is skipped, because the picture is
    // brought within kBildHoechstmass below.
    if (!verkleinern && groesse.isValid() && !DokumenttauglichesBild(groesse)) {
        // a document could not be read again with it
        meldungen.Fehler(QStringLiteral("Das Bild \"%1\" ist mit %2 × %3 Pixeln zu groß für ein Dokument "
                                        "(höchstens %4 Pixel je Seite und %5 Millionen Pixel).")
                             .arg(pfad)
                             .arg(groesse.width())
                             .arg(groesse.height())
                             .arg(kPngMaxSeite)
                             .arg(kPngMaxPixel / 1'000'000));
        return std::nullopt;
    }
    QImage bild;
    if (!verkleinern) {
        // at full size through the program's one picture reader
        bild = BilddateiLesen(pfad);
    } else {
        // Only an unrotated picture is decoded straight at the smaller size, for example 8000 ×
        // 6000 at 4000 × 3000; a rotated one is decoded whole and scaled after reading.
        if (!gedreht)
            leser.setScaledSize(groesse.scaled(kBildHoechstmass, kBildHoechstmass, Qt::KeepAspectRatio));
        bild = leser.read();
    }
    if (bild.isNull()) {
        meldungen.Fehler(keinBild);
        return std::nullopt;
    }
    // Catches a rotated picture, or one the reader did not scale, so the result never stays above
    // the limit after a yes.
    if (verkleinern && zuGross(bild.size()))
        bild = bild.scaled(kBildHoechstmass, kBildHoechstmass, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The header gave no size, so no question was asked yet; the in-memory overload now asks it on
    // the decoded picture.
    if (!groesse.isValid() && zuGross(bild.size()))
        return BildPruefen(bild, name, meldungen);
    return einheitlich(std::move(bild));
}

std::optional<QImage> BildPruefen(const QImage &bild, const QString &name, Meldungen &meldungen)
{
    if (bild.isNull()) {
        meldungen.Fehler(QStringLiteral("\"") + name + QStringLiteral("\" enthält kein Bild."));
        return std::nullopt;
    }
    // On No, or for a picture within the limit, the picture is kept at its size and only
    // converted.
    if (zuGross(bild.size()) && meldungen.Frage(BildVerkleinernFrage(name, bild.size())) == Antwort::Ja)
        return einheitlich(bild.scaled(kBildHoechstmass, kBildHoechstmass, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return einheitlich(bild);
}

} // namespace kalumo
