/*
 * Chooses a picture format from a file name's extension and writes a QImage in it: JPEG through
 * libjpeg into a memory buffer, PNG through PngSchreiben, anything else as BMP through Qt. Each
 * write goes through a QSaveFile, so the target file changes only when commit succeeds.
 * AnsichtExportieren asks for the name and refuses unknown extensions before SaveRaster runs. It
 * reports each failure through Meldungen.
 */
#include "learnview/Ansichtexport.h"

#include "document/PngBild.h"
#include "platform/Dateidialoge.h"
#include "platform/Meldungen.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace kalumo {

Bildformat FormatNachEndung(const QString &dateiname)
{
    // QFileInfo::suffix gives the part after the last dot and the comparison ignores case. So
    // "a.JPG" is Jpeg, while "a.jpeg" is Unbekannt.
    const QString endung = QFileInfo(dateiname).suffix().toLower();
    if (endung == QLatin1String("png"))
        return Bildformat::Png;
    if (endung == QLatin1String("jpg"))
        return Bildformat::Jpeg;
    if (endung == QLatin1String("bmp"))
        return Bildformat::Bmp;
    return Bildformat::Unbekannt;
}

namespace {

struct JpegFehler
{
    // basis must remain the first member: JpegFehlerAusgang casts the jpeg_error_mgr pointer in
    // info->err back to the whole struct.
    jpeg_error_mgr basis;
    std::jmp_buf sprung;
};

// A libjpeg error must not end the program: it returns to JpegKodieren.
void JpegFehlerAusgang(j_common_ptr info)
{
    // Jumps back to the setjmp in JpegKodieren, which destroys the compressor and returns false
    // instead of letting libjpeg end the process.
    std::longjmp(reinterpret_cast<JpegFehler *>(info->err)->sprung, 1);
}

bool JpegKodieren(const QImage &rgb, int qualitaet, unsigned char **puffer, unsigned long *laenge)
{
    jpeg_compress_struct info;
    JpegFehler fehler;
    info.err = jpeg_std_error(&fehler.basis);
    fehler.basis.error_exit = JpegFehlerAusgang;
    // setjmp returns 0 on the first pass and non-zero only after the error handler's longjmp.
    if (setjmp(fehler.sprung)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    // libjpeg allocates and grows the output buffer itself and stores its length. The caller must
    // free it with free().
    jpeg_mem_dest(&info, puffer, laenge);
    info.image_width = JDIMENSION(rgb.width());
    info.image_height = JDIMENSION(rgb.height());
    // Three components per pixel match the RGB888 rows the caller passes. Any other row layout
    // would be misread.
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // The quality is set after jpeg_set_defaults, because the defaults reset it.
    jpeg_set_quality(&info, qualitaet, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg's row type is not const, but the rows are only read.
        JSAMPROW zeile = const_cast<JSAMPROW>(rgb.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &zeile, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

bool JpegSchreiben(const QImage &raster, const QString &dateiname, int qualitaet)
{
    if (raster.isNull())
        return false;
    // Converting to RGB888 drops any alpha channel.
    const QImage rgb = raster.convertToFormat(QImage::Format_RGB888);
    unsigned char *puffer = nullptr;
    unsigned long laenge = 0;
    // The quality is clamped to 0..100. The buffer is freed afterwards even on failure, since
    // libjpeg may have allocated it before the error.
    bool ok = JpegKodieren(rgb, std::clamp(qualitaet, 0, 100), &puffer, &laenge);
    if (ok) {
        QSaveFile datei(dateiname);
        ok = datei.open(QIODevice::WriteOnly)
             && datei.write(reinterpret_cast<const char *>(puffer), qint64(laenge)) == qint64(laenge)
             && datei.commit();
    }
    std::free(puffer);
    return ok;
}

bool SaveRaster(const QImage &raster, const QString &dateiname)
{
    // A null picture or an empty name returns false without touching any file.
    if (raster.isNull() || dateiname.isEmpty())
        return false;
    switch (FormatNachEndung(dateiname)) {
    case Bildformat::Jpeg:
        return JpegSchreiben(raster, dateiname, 99);
    case Bildformat::Png: {
        QSaveFile datei(dateiname);
        if (!datei.open(QIODevice::WriteOnly))
            return false;
        if (!PngSchreiben(datei, raster, 5))
            return false;
        return datei.commit();
    }
    // Bmp and also Unbekannt end up here, so this function writes BMP data even under an unknown
    // extension.
    default: {
        QSaveFile datei(dateiname);
        if (!datei.open(QIODevice::WriteOnly))
            return false;
        // The picture is converted to RGB32 before it is written as BMP.
        if (!raster.convertToFormat(QImage::Format_RGB32).save(&datei, "BMP"))
            return false;
        return datei.commit();
    }
    }
}

bool AnsichtExportieren(const QImage &bild, Meldungen &meldungen, Dateidialoge &dialoge, const QString &ordner)
{
    const QString name = dialoge.Speichern(
        QStringLiteral("Ansicht in Bilddatei speichern"), ordner,
        QStringLiteral("Alle Dateien (*.*);;PNG (*.png);;JPEG (*.jpg);;Bitmap (*.bmp)"), QString(),
        QStringLiteral("png"));
    // An empty name returns false without any message.
    if (name.isEmpty())
        return false;
    // Checked here because SaveRaster would otherwise write BMP under an unknown extension.
    if (FormatNachEndung(name) == Bildformat::Unbekannt) {
        meldungen.Fehler(QString::fromUtf8(kSpeichernUngueltigeEndung));
        return false;
    }
    if (!SaveRaster(bild, name)) {
        meldungen.Fehler(QStringLiteral("Datei konnte nicht erstellt werden:") + QStringLiteral("\r\n") + name);
        return false;
    }
    return true;
}

void InZwischenablageKopieren(const QImage &bild)
{
    // Nothing happens when no clipboard is available.
    if (QClipboard *ablage = QGuiApplication::clipboard())
        ablage->setImage(bild.convertToFormat(QImage::Format_RGB32));
}

} // namespace kalumo
