#pragma once
// The printer behind an interface: its name and port for the dialogs, its
// page setup, and print jobs, each through the system's print dialog (the
// printers and a PDF file), drawn in tenths of a millimetre on one page or
// on the pages of a device. Tests install an implementation that draws into
// a bitmap or a PDF writer.

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

namespace kalumo {

struct Druckauftrag
{
    QString Titel;
    int Kopien = 1;                     // 1..999, the print dialog's proposal
    std::optional<bool> Querformat;     // the page's orientation; none: as set up
};

// How a job ended.
enum class Druckausgang
{
    Gedruckt,
    Abgebrochen,        // the print dialog was cancelled: nothing to report
    Fehlgeschlagen,     // with a German message
};

class Drucker
{
public:
    virtual ~Drucker() = default;

    // Whether anything can print (a system printer, or a PDF file).
    virtual bool Vorhanden() const = 0;
    // The current target: the printer's name, or the PDF file; empty while
    // there is none (no printer installed and no file chosen yet).
    virtual QString Geraetename() const = 0;
    virtual QString Anschluss() const = 0;
    // The printer setup (the printer, paper, orientation); false when cancelled.
    virtual bool Einrichten() = 0;
    // The orientation chosen in the page setup.
    virtual bool Querformat() const = 0;

    // Runs one job of one page after the print dialog. zeichnen gets a
    // painter whose units are 0.1 mm with y growing downwards and the
    // origin at the printable area's top-left corner, and that area's
    // offset from the paper edge (0.1 mm); it is called once per copy the
    // printer cannot make itself.
    using Zeichnen = std::function<void(QPainter &, QPointF versatz)>;
    virtual Druckausgang Drucken(const Druckauftrag &auftrag, const Zeichnen &zeichnen, QString &fehler) = 0;
    // Runs a job of several pages (rich text, tables) after the print
    // dialog: seiten draws onto the device; false when it drew nothing.
    using Seiten = std::function<bool(QPagedPaintDevice &)>;
    virtual Druckausgang SeitenDrucken(const Druckauftrag &auftrag, const Seiten &seiten, QString &fehler) = 0;
};

// The printer line of the print dialogs: name + " an " + port, the name
// alone without a port, "- Kein Drucker -" when nothing can print or there
// is no target to name.
QString DruckerZeile(const Drucker &d);

// Where a picture goes on the paper, in centimetres.
struct Drucklage
{
    double Links = 2.0;
    double Oben = 2.0;
    double Breite = 17.0;
    double Hoehe = 17.0;
    bool operator==(const Drucklage &) const = default;
};

// The rectangle in 0.1 mm on a canvas whose origin is the printable area:
// the margins measured from the paper edge minus the area's offset, each
// at least 0 (a margin inside the unprintable border prints at the border).
QRectF DruckRechteck(const Drucklage &lage, QPointF versatz);

inline constexpr char kKeinDrucker[] = "- Kein Drucker -";
inline constexpr char kDruckFehlgeschlagen[] = "Der Druckauftrag ist fehlgeschlagen.";
inline constexpr char kKeinDruckerMeldung[] =
    "Es ist kein Drucker eingerichtet. Bitte richten Sie zuerst einen Drucker ein.";

} // namespace kalumo
