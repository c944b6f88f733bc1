#pragma once
// A save message.
namespace kalumo {
inline constexpr char kUngueltigeEndung[] = "Speichern fehlgeschlagen wegen ungültiger Dateinamenserweiterung.";
namespace innen {
constexpr int kGrenze = 1;   // another namespace: another constant
} // namespace innen
} // namespace kalumo
