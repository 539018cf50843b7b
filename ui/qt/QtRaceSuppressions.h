#pragma once

// Include in a source file of a program that draws through the view toolkit and is run under
// ThreadSanitizer (several files of one program may include it: the definition is weak, and the
// program's own definition wins over the sanitizer runtime's default in the shared library). Qt's raster engine splits large fills over its own thread pool, and Qt's
// event queue and font code (with GLib, Fontconfig, FreeType and HarfBuzz) hand memory between
// threads under locks inside those libraries, which are not instrumented: ThreadSanitizer sees
// their allocations and copies but not the locks, and reports them as races. These suppressions
// drop reports about calls made from inside those libraries and about Qt's queued calls; races in
// the program's own code are still reported.
extern "C" __attribute__((weak, used)) const char* __tsan_default_suppressions()
{
    return "called_from_lib:libQt6Core.so.6\n"
           "called_from_lib:libQt6Gui.so.6\n"
           "called_from_lib:libglib-2.0.so.0\n"
           "called_from_lib:libfontconfig.so.1\n"
           "called_from_lib:libfreetype.so.6\n"
           "called_from_lib:libharfbuzz.so.0\n"
           "race:QMetaCallEvent\n";
}
