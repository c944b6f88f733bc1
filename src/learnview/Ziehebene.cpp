#include "learnview/Lernansicht.h"

#include <QPainter>

#include <algorithm>

namespace kalumo {

namespace {

// The smallest rectangle outside of which the picture is fully transparent.
QRect Deckbereich(const QImage &bild)
{
    int links = bild.width(), rechts = -1, oben = -1, unten = -1;
    for (int y = 0; y < bild.height(); ++y) {
        const QRgb *zeile = reinterpret_cast<const QRgb *>(bild.constScanLine(y));
        int erstes = -1, letztes = -1;
        for (int x = 0; x < bild.width(); ++x) {
            if (qAlpha(zeile[x]) != 0) {
                if (erstes < 0)
                    erstes = x;
                letztes = x;
            }
        }
        if (erstes < 0)
            continue;
        if (oben < 0)
            oben = y;
        unten = y;
        links = std::min(links, erstes);
        rechts = std::max(rechts, letztes);
    }
    if (oben < 0)
        return {};
    return QRect(QPoint(links, oben), QPoint(rechts, unten));
}

} // namespace

bool Lernansicht::ZiehebeneGueltigFuer(int index) const
{
    return index >= 0 && m_ziehebene.Index == index && m_ziehebene.Generation == m_generation
           && index < int(m_dok.Objekte.size()) && Autorenmodus() && !BackgroundBitmap.isNull()
           && m_ziehebene.Unter.size() == BackgroundBitmap.size() && PageBitmap.size() == BackgroundBitmap.size();
}

void Lernansicht::ZiehebeneAnlegen(int index)
{
    ZiehebeneVerwerfen();
    // only the object editor drags; during an exercise the query fields are
    // drawn on top in a pass of their own, which the layers do not keep
    if (!Autorenmodus() || index < 0 || index >= int(m_dok.Objekte.size()) || BackgroundBitmap.isNull()
        || BackgroundBitmap.size() != PageBitmap.size())
        return;
    const std::vector<int> folge = Stapelfolge();
    const auto stelle = std::find(folge.begin(), folge.end(), index);
    if (stelle == folge.end())
        return;
    const RenderOptionen opt;
    Ziehebene ebene;
    ebene.Unter = BackgroundBitmap;
    {
        QPainter p(&ebene.Unter);
        for (auto it = folge.begin(); it != stelle; ++it)
            ObjektZeichnen(p, &ebene.Unter, ebene.Unter.size(), *it, opt);
    }
    if (stelle + 1 != folge.end()) {
        ebene.Ueber = QImage(BackgroundBitmap.size(), QImage::Format_ARGB32_Premultiplied);
        ebene.Ueber.fill(Qt::transparent);
        {
            QPainter p(&ebene.Ueber);
            for (auto it = stelle + 1; it != folge.end(); ++it)
                ObjektZeichnen(p, &ebene.Ueber, ebene.Ueber.size(), *it, opt);
        }
        ebene.UeberBereich = Deckbereich(ebene.Ueber);
        if (ebene.UeberBereich.isEmpty())
            ebene.Ueber = QImage();
    }
    ebene.Index = index;
    ebene.Generation = m_generation;
    m_ziehebene = std::move(ebene);
}

void Lernansicht::ZiehschrittZeichnen(int index)
{
    if (!ZiehebeneGueltigFuer(index)) {
        ZiehebeneAnlegen(index);
        if (!ZiehebeneGueltigFuer(index)) {
            RedrawObjects();
            return;
        }
    }
    ++Aufbauzaehler;
    PageBitmap = m_ziehebene.Unter;
    {
        QPainter p(&PageBitmap);
        ObjektZeichnen(p, &PageBitmap, PageBitmap.size(), index, RenderOptionen{});
        if (!m_ziehebene.Ueber.isNull())
            p.drawImage(m_ziehebene.UeberBereich.topLeft(), m_ziehebene.Ueber, m_ziehebene.UeberBereich);
    }
    // what the layouts draw over the objects, as in a full redraw; the query
    // fields are not put on top in the editor
    LayoutsNachObjekten();
    CleanBitmap = PageBitmap;
    PresentView();
}

} // namespace kalumo
