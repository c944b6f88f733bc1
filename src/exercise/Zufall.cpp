#include "exercise/Zufall.h"

#include "learnview/Lernansicht.h"

namespace kalumo {

std::uint32_t Systemsaat()
{
    std::uint32_t entropie = 0;
    try {
        entropie = std::random_device{}();
    } catch (...) {
        // no entropy source: the clock alone still differs between starts
    }
    return entropie ^ SaatAusDerUhr();
}

} // namespace kalumo
