#pragma once

// Include in a source file of a program that links the view toolkit and is run under
// LeakSanitizer (several files of one program may include it: the definition is weak, and the
// program's own definition wins over the sanitizer runtime's default in the shared library). With Qt Multimedia linked, Qt Gui's per-thread font caches are torn down before
// the GUI application is deleted at exit, so the font engines (Qt Gui, HarfBuzz, FreeType,
// Fontconfig) are still allocated when the leak check runs. That is Qt's shutdown order, not a
// leak of the program; the media libraries (GStreamer, GLib, PulseAudio) keep their registries
// to the end likewise. These suppressions keep the check to the program's own allocations. GLib's
// formatted strings reach the check through vasprintf with no frame of GLib's own (it is built
// without frame pointers), so vasprintf is named too.
extern "C" __attribute__((weak, used)) const char* __lsan_default_suppressions()
{
    return "leak:libQt6Gui.so\n"
           "leak:libQt6Core.so\n"
           "leak:libharfbuzz.so\n"
           "leak:libfreetype.so\n"
           "leak:libfontconfig.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libgstreamer-1.0.so\n"
           "leak:libpulse.so\n"
           "leak:__vasprintf_internal\n";
}
