# Fails the build when two headers define a constant of the same name
# (`inline constexpr char kText[] = …`, `constexpr int kGrenze = …` at
# namespace level): with inline constants the linker silently keeps one of
# them, so one place shows the other's text; with plain ones the next file
# that includes both no longer compiles. Every constant has one owner.
# Names in different namespaces are different constants.
# Called with -DQUELLORDNER="dir|dir".
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" QUELLORDNER "${QUELLORDNER}")
set(namen "")
set(fehler "")
foreach(ordner IN LISTS QUELLORDNER)
  file(GLOB_RECURSE koepfe "${ordner}/*.h")
  list(SORT koepfe)
  foreach(kopf IN LISTS koepfe)
    # namespaces open and close in the first column ("} // namespace"), and
    # so do the constants at namespace level; a name counts with its namespace
    file(STRINGS "${kopf}" zeilen REGEX "^(namespace[ \t]|}[ \t]*//[ \t]*namespace|(inline[ \t]+)?(static[ \t]+)?(constexpr|const)[ \t][^(;]*[ \t*&]k[A-Z][A-Za-z0-9_]*[ \t]*(\\[[^]]*\\])?[ \t]*[={])")
    set(stapel "")
    foreach(z IN LISTS zeilen)
      if(z MATCHES "^namespace[ \t]+([A-Za-z0-9_:]+)[ \t]*{")
        list(APPEND stapel "${CMAKE_MATCH_1}")
      elseif(z MATCHES "^}")
        if(stapel)
          list(POP_BACK stapel)
        endif()
      elseif(z MATCHES "[ \t*&](k[A-Z][A-Za-z0-9_]*)[ \t]*(\\[[^]]*\\])?[ \t]*[={]")
        list(JOIN stapel "::" ns)
        string(MAKE_C_IDENTIFIER "${ns}::${CMAKE_MATCH_1}" schluessel)
        set(name "${ns}::${CMAKE_MATCH_1}")
        if(DEFINED ort_${schluessel} AND NOT ort_${schluessel} STREQUAL kopf)
          list(APPEND fehler "${name}: ${ort_${schluessel}} and ${kopf}")
        else()
          set(ort_${schluessel} "${kopf}")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(fehler)
  list(JOIN fehler "\n  " text)
  message(FATAL_ERROR "Constant check failed: a constant has one owner; these names are defined twice:\n  ${text}")
endif()
