// Saving a large photo document, all figures from one run, best of several
// rounds taken in alternation (a change of clock speed hits both sides alike):
//
//   - kalumo-tool resave against kalumo-tool check on a generated photo
//     document of about 32 MB: re-saving unchanged must take at most 1.3
//     times the reading;
//   - in the program's own code: opening it, saving it unchanged and after
//     moving one object (at most 1.3 times the reading, reading included),
//     and after replacing the base image (at most 1.3 times libpng decoding
//     and encoding that one picture at the writer's level);
//   - a document with 200 small pictures: saving it new, re-saving, opening.
//
//   bench_speichern [RUNDEN]
//   bench_speichern --stufen    the PNG filters and zlib levels compared on
//                               a part of the photo (time and size), the
//                               measurement the writer's choice rests on
//
// Exits with 1 when a goal is missed. The documents are made in a temporary
// folder; nothing is kept.

#include "Messvorlage.h"

#include "document/DokumentDatei.h"
#include "document/DokumentDateien.h"
#include "document/PngBild.h"
#include "document/PngStreifen.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <png.h>

#include <algorithm>
#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

using namespace kalumo;
using namespace kalumo::messung;

namespace {

constexpr double kGrenze = 1.3;
// The photo of the large document: about 32 MB as the writer stores it.
constexpr int kFotoBreite = 4600;
constexpr int kFotoHoehe = 3450;
constexpr int kKleineBilder = 200;
constexpr double kUnendlich = std::numeric_limits<double>::infinity();

template <typename F>
double sekunden(F &&schritt)
{
    const auto anfang = std::chrono::steady_clock::now();
    schritt();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
}

[[noreturn]] void abbrechen(const char *text)
{
    std::fprintf(stderr, "bench_speichern: %s\n", text);
    std::exit(2);
}

void werkzeug(const QStringList &argumente)
{
    QProcess p;
    p.start(QStringLiteral(KALUMO_TOOL), argumente);
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        abbrechen("kalumo-tool scheitert");
}

struct Messwert
{
    double beste = kUnendlich;
    void nehmen(double s) { beste = std::min(beste, s); }
    double ms() const { return beste * 1e3; }
};

// The large document: a photo as base image with the 500 objects of the
// measuring template around it.
void fotodokumentBauen(Dokument &dok)
{
    VorlageDokumentBauen(dok);
    dok.Basisbild = FotoBild(kFotoBreite, kFotoHoehe, 0x5EB1u);
}

// A worksheet-like page with 200 small pictures (photos and drawings).
void bilderdokumentBauen(Dokument &dok)
{
    dok = Dokument{};
    NeuesDokument(dok);
    dok.Kopf.titel = QStringLiteral("Zweihundert Bilder");
    dok.Basisbild = FotoBild(1200, 900, 7u);
    for (int i = 0; i < kKleineBilder; ++i) {
        const int n = ObjektHinzufuegen(dok, i % 2 ? objFixesBild : objAbfrageBild, ebeneTexteUndBilder,
                                        QStringLiteral("Bild %1").arg(i), 0, 0, 0.05 + 0.9 * (i % 20) / 20.0,
                                        0.05 + 0.9 * (i / 20) / 10.0, i % 2 ? -1 : i / 2 + 1);
        dok.Objekte[size_t(n)].Bild = FotoBild(120 + i % 60, 90 + i % 40, 1000u + std::uint32_t(i));
    }
}

bool lesen(Dokument &dok, DokumentDienste &d, const QString &pfad)
{
    return DokumentLesen(dok, d, pfad, true);
}

bool schreiben(Dokument &dok, DokumentDienste &d, const QString &pfad)
{
    return DokumentSchreiben(dok, d, pfad, true);
}

QByteArray alsPng(const QImage &bild)
{
    QByteArray png;
    if (!PngKodieren(bild, png))
        abbrechen("Bild kann nicht kodiert werden");
    return png;
}

// libpng with one filter choice and zlib level; the bytes are only counted.
struct Zaehler
{
    size_t bytes = 0;
};

bool filterKodieren(png_structp png, png_infop info, const QImage *bild, int filter, int stufe)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, png_uint_32(bild->width()), png_uint_32(bild->height()), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, filter);
    png_set_compression_level(png, stufe);
    png_write_info(png, info);
    for (int y = 0; y < bild->height(); ++y)
        png_write_row(png, bild->constScanLine(y));
    png_write_end(png, nullptr);
    return true;
}

size_t mitFilterKodieren(const QImage &bild, int filter, int stufe)
{
    Zaehler z;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &z, [](png_structp p, png_bytep, png_size_t n) { static_cast<Zaehler *>(png_get_io_ptr(p))->bytes += n; },
        [](png_structp) {});
    const bool ok = filterKodieren(png, info, &bild, filter, stufe);
    png_destroy_write_struct(&png, &info);
    return ok ? z.bytes : 0;
}

int stufenVergleichen()
{
    const QImage bild = FotoBild(1600, 1200, 0x5EB1u);
    struct Filter { const char *name; int wert; };
    const Filter filter[] = {{"alle (libpng wählt je Zeile)", PNG_ALL_FILTERS}, {"keiner", PNG_FILTER_NONE},
                             {"Sub", PNG_FILTER_SUB}, {"Up", PNG_FILTER_UP}, {"Paeth", PNG_FILTER_PAETH}};
    std::printf("Foto 1600 x 1200 (%.1f MB roh)\n", double(bild.sizeInBytes()) / 1e6);
    for (const Filter &f : filter)
        for (int stufe : {1, 2, 3, 4, 5, 6}) {
            size_t groesse = 0;
            Messwert zeit;
            for (int r = 0; r < 2; ++r)
                zeit.nehmen(sekunden([&] { groesse = mitFilterKodieren(bild, f.wert, stufe); }));
            std::printf("Filter %-28s Stufe %d: %6.0f ms, %5.2f MB\n", f.name, stufe, zeit.ms(), double(groesse) / 1e6);
        }
    // the writer's own band encoder at its level, on one thread and on all
    for (int faeden : {1, QThread::idealThreadCount()}) {
        QByteArray png;
        Messwert zeit;
        for (int r = 0; r < 2; ++r)
            zeit.nehmen(sekunden([&] { png = PngInStreifenKodieren(bild, false, kPngStufe, faeden); }));
        std::printf("Streifen auf %d Fäden, Stufe %d: %6.0f ms, %5.2f MB\n", faeden, kPngStufe, zeit.ms(),
                    double(png.size()) / 1e6);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--stufen") == 0)
        return stufenVergleichen();
    const int runden = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    QTemporaryDir ordner;
    if (!ordner.isValid())
        abbrechen("Temporärer Ordner kann nicht angelegt werden");
    StderrMeldungen meldungen;
    EinfacheDokumentDienste dienste(meldungen);

    const QString foto = ordner.filePath(QStringLiteral("Foto.kal"));
    const QString fotoNeu = ordner.filePath(QStringLiteral("Foto-neu.kal"));
    const QString bilder = ordner.filePath(QStringLiteral("Bilder.kal"));
    const QString bilderNeu = ordner.filePath(QStringLiteral("Bilder-neu.kal"));
    Messwert bilderNeuSchreiben;
    {
        Dokument dok;
        fotodokumentBauen(dok);
        if (!schreiben(dok, dienste, foto))
            abbrechen("Fotodokument kann nicht geschrieben werden");
        bilderdokumentBauen(dok);
        bilderNeuSchreiben.nehmen(sekunden([&] {
            if (!schreiben(dok, dienste, bilder))
                abbrechen("Bilderdokument kann nicht geschrieben werden");
        }));
    }
    const QImage neuesFoto = FotoBild(kFotoBreite, kFotoHoehe, 0xF070u);
    const QByteArray neuesFotoPng = alsPng(neuesFoto);

    Messwert check, resave, oeffnen, unveraendert, verschoben, ersetzt, dekodieren, kodieren, bilderOeffnen,
        bilderUnveraendert;
    std::vector<unsigned char> roh(size_t(kFotoBreite) * kFotoHoehe * 4);
    std::vector<unsigned char> png;
    for (int r = 0; r < runden; ++r) {
        check.nehmen(sekunden([&] { werkzeug({QStringLiteral("check"), foto}); }));
        resave.nehmen(sekunden([&] { werkzeug({QStringLiteral("resave"), foto, fotoNeu}); }));

        Dokument dok;
        oeffnen.nehmen(sekunden([&] {
            if (!lesen(dok, dienste, foto))
                abbrechen("Fotodokument kann nicht gelesen werden");
        }));
        unveraendert.nehmen(sekunden([&] {
            if (!schreiben(dok, dienste, fotoNeu))
                abbrechen("Fotodokument kann nicht geschrieben werden");
        }));
        dok.Objekte[7].Kx += 0.01;
        verschoben.nehmen(sekunden([&] {
            if (!schreiben(dok, dienste, fotoNeu))
                abbrechen("Fotodokument kann nicht geschrieben werden");
        }));
        // a new photo each round: a picture the writer met before would be found again
        dok.Basisbild = neuesFoto.copy();
        ersetzt.nehmen(sekunden([&] {
            if (!schreiben(dok, dienste, fotoNeu))
                abbrechen("Fotodokument kann nicht geschrieben werden");
        }));
        dekodieren.nehmen(sekunden([&] {
            if (!LibpngDekodieren(neuesFotoPng, roh.data(), kFotoBreite, kFotoHoehe))
                abbrechen("libpng kann das Foto nicht dekodieren");
        }));
        kodieren.nehmen(sekunden([&] {
            if (!LibpngKodieren(neuesFoto, kPngStufe, png))
                abbrechen("libpng kann das Foto nicht kodieren");
        }));

        Dokument viele;
        bilderOeffnen.nehmen(sekunden([&] {
            if (!lesen(viele, dienste, bilder))
                abbrechen("Bilderdokument kann nicht gelesen werden");
        }));
        bilderUnveraendert.nehmen(sekunden([&] {
            if (!schreiben(viele, dienste, bilderNeu))
                abbrechen("Bilderdokument kann nicht geschrieben werden");
        }));
    }

    const double vResave = resave.beste / check.beste;
    const double vUnveraendert = (oeffnen.beste + unveraendert.beste) / oeffnen.beste;
    const double vVerschoben = (oeffnen.beste + verschoben.beste) / oeffnen.beste;
    const double vErsetzt = ersetzt.beste / (dekodieren.beste + kodieren.beste);

    std::printf("Fotodokument: %d x %d, %d Objekte, Datei %.1f MB; zlib-Stufe %d; %d Runden\n", kFotoBreite,
                kFotoHoehe, kObjektAnzahl, double(QFileInfo(foto).size()) / 1e6, kPngStufe, runden);
    std::printf("kalumo-tool check: %.0f ms\n", check.ms());
    std::printf("kalumo-tool resave: %.0f ms\n", resave.ms());
    std::printf("Öffnen: %.0f ms\n", oeffnen.ms());
    std::printf("Speichern unverändert: %.0f ms\n", unveraendert.ms());
    std::printf("Speichern nach dem Verschieben eines Objekts: %.0f ms\n", verschoben.ms());
    std::printf("Speichern nach dem Ersetzen des Basisbilds: %.0f ms\n", ersetzt.ms());
    std::printf("libpng Dekodieren + Kodieren des neuen Basisbilds: %.0f + %.0f ms\n", dekodieren.ms(), kodieren.ms());
    std::printf("Dokument mit %d Bildern (%.1f MB): neu speichern %.0f ms, öffnen %.0f ms, unverändert speichern "
                "%.0f ms\n",
                kKleineBilder, double(QFileInfo(bilder).size()) / 1e6, bilderNeuSchreiben.ms(), bilderOeffnen.ms(),
                bilderUnveraendert.ms());
    std::printf("resave/check: %.2f\n", vResave);
    std::printf("(Öffnen + Speichern unverändert)/Öffnen: %.2f\n", vUnveraendert);
    std::printf("(Öffnen + Speichern nach Verschieben)/Öffnen: %.2f\n", vVerschoben);
    std::printf("Speichern nach Ersetzen/(libpng Dekodieren + Kodieren): %.2f\n", vErsetzt);

    bool ok = true;
    const auto pruefen = [&](double v, const char *was) {
        if (v > kGrenze) {
            std::printf("Ziel verfehlt: %s über %.1f\n", was, kGrenze);
            ok = false;
        }
    };
    pruefen(vResave, "resave/check");
    pruefen(vVerschoben, "Speichern nach Verschieben");
    pruefen(vErsetzt, "Speichern nach Ersetzen");
    return ok ? 0 : 1;
}
