/*
 * Takes pictures into an editor, from a file or one already in memory. It converts each to ARGB32
 * and asks whether to scale one whose width or height is above kEditorbildGrenze. A file that does
 * not decode gives an error message and nothing.
 */
#include "authoring/Editorbild.h"

#include <QFileInfo>
#include <QImageReader>

namespace kalumo {

namespace {

QString groesse(int breite, int hoehe)
{
    return QString::number(breite) + QStringLiteral(" × ") + QString::number(hoehe);
}

} // namespace

QImage EditorbildPruefen(const QImage &bild, Meldungen &m)
{
    if (bild.isNull())
        return {};
    QImage aus = bild.convertToFormat(QImage::Format_ARGB32);
    // A side of exactly the limit passes without the question.
    if (aus.width() <= kEditorbildGrenze && aus.height() <= kEditorbildGrenze)
        return aus;
    const QString frage = QStringLiteral("Das Bild ist ") + groesse(aus.width(), aus.height())
                          + QStringLiteral(" Pixel groß. Soll es auf höchstens ")
                          + groesse(kEditorbildGrenze, kEditorbildGrenze)
                          + QStringLiteral(" Pixel verkleinert werden?\r\n(Sehr große Bilder machen das Dokument "
                                           "unnötig groß und langsam.)");
    if (m.Frage(frage) != Antwort::Ja)
        return aus;
    // Keeps the proportions: 8000 × 2000 becomes 4000 × 1000.
    return aus.scaled(kEditorbildGrenze, kEditorbildGrenze, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

std::optional<QImage> EditorbildAusDatei(const QString &pfad, Meldungen &m)
{
    QImageReader leser(pfad);
    // The stored camera orientation is applied while reading, so the size checked is the one
    // shown.
    leser.setAutoTransform(true);
    QImage bild = leser.read();
    // A decoded but empty picture is refused the same way as one that did not decode.
    if (bild.isNull() || bild.width() <= 0 || bild.height() <= 0) {
        m.Fehler(QStringLiteral("Die Datei \"") + QFileInfo(pfad).fileName()
                 + QStringLiteral("\" konnte nicht als Bild gelesen werden.\r\nBitte wählen Sie eine PNG-, JPEG- "
                                  "oder BMP-Datei."));
        return std::nullopt;
    }
    return EditorbildPruefen(bild, m);
}

} // namespace kalumo
