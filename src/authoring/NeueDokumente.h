#pragma once
// New documents of the menu "&Neues Dokument anlegen" and the base image
// commands of "&Basisbild", without a window.
//
// A new document is the empty document of the model (every header field at
// its "new" value, no objects) of one type and subtype, with the text-frame
// margins of its type, on a white page of the preset page ratio, laid out at
// once: a text-centred page has its generated objects before the editor
// opens, so that it shows, saves and reads back like any document.
//
// The base image commands push their change onto the document's undo stack
// (one SeiteErsetzenBefehl each: picture, placement, objects and the
// generated objects laid out anew), so that undo gives back the page exactly.

#include "authoring/Bearbeitungsstapel.h"
#include "authoring/Objektaenderungen.h"
#include "document/DokumentModell.h"

#include <QSize>
#include <QString>

#include <array>
#include <utility>

namespace kalumo {

// One entry of "&Neues Dokument anlegen": the document type and, for cloze
// texts, the subtype.
struct Neudokumentart
{
    int DokTyp = dokBildbeschriftung;
    int DokUnterTyp = subLueckentext;
    friend bool operator==(const Neudokumentart &, const Neudokumentart &) = default;
};

// The twelve kinds in the order of the menu.
const std::array<Neudokumentart, 12> &Neudokumentarten();

// Width in pixels of the white page of a new document; the height follows
// from the preset page ratio.
constexpr int kNeueSeiteBreite = 1000;

// The white base image of a new document: kNeueSeiteBreite wide, as high as
// the page ratio wants (10:7 without a valid preset).
QImage NeuesBasisbild(const SeitenVorgaben &vorgaben);

// The layouts of the text-centred types on a document without a view of its
// own (a copy that a command will put in place): the page is laid out in a
// temporary view of the given size.
class Seitenneuaufbau : public DokumentNeuaufbau
{
public:
    explicit Seitenneuaufbau(QString schriftart, QSize ansicht = QSize(1024, 700))
        : m_schriftart(std::move(schriftart)), m_ansicht(ansicht)
    {
    }
    void LayoutsNeuAufbauen(Dokument &dok) override;

private:
    QString m_schriftart;
    QSize m_ansicht;
};

// Makes dok a new empty document of this kind: header reset (the file name
// becomes the previously shown document), objects cleared, the type's
// margins, the white page, the layouts run. Library folder, presets and the
// object-editor flag stay; Geaendert is 0.
void NeuesDokumentAnlegen(Dokument &dok, const Neudokumentart &art, const QString &schriftart);

// ---- the base image commands ----

// The picture files the base image is inserted from.
QString BasisbildDateifilter();
// Reads a picture file (PNG, JPEG, BMP, or what its content says); a null
// image when it cannot be read or decoded, fehler naming the cause.
QImage BilddateiLesen(const QString &pfad, QString *fehler = nullptr);

inline constexpr char kBasisbildDialogTitel[] = "Basisbild einfügen";
inline constexpr char kKeineBitmapGrafik[] = "Die Zwischenablage enthält keine Bitmap-Grafik.";
inline constexpr char kBasisbildLoeschenFrage[] = "Basisbild wirklich löschen?";

// A new base image in place of the old one: objects keep their place on the
// page, size, alignment and opacity stay. False for a null image.
bool BasisbildEinsetzen(Bearbeitungsstapel &s, const QImage &bild, DokumentNeuaufbau *neuaufbau = nullptr);
// "&Löschen": a white picture of the same size takes the base image's place,
// so the page and every object keep their size and place.
bool BasisbildEntfernen(Bearbeitungsstapel &s, DokumentNeuaufbau *neuaufbau = nullptr);
// The base image dialog's values, with the layouts run on the result.
bool BasisbildWerteAnwenden(Bearbeitungsstapel &s, const BasisbildAenderung &a, DokumentNeuaufbau *neuaufbau = nullptr);
// The page ratio of the document ("&Seitenverhältnis..."), objects moved
// with the image when transformieren.
bool SeitenverhaeltnisAnwenden(Bearbeitungsstapel &s, const SeitenVorgaben &seite, bool transformieren,
                               DokumentNeuaufbau *neuaufbau = nullptr);

} // namespace kalumo
