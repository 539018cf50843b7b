#pragma once

// Included once by a test program that plays media through the Qt backend.
//
// The media stack's libraries are built without frame pointers, so LeakSanitizer's fast unwinder
// loses the stacks of what they keep until the program ends (one GStreamer device provider that Qt's
// device monitor starts keeps an error text, with or without a sound server), and no suppression of
// ui/qt/QtShutdownLeaks.h can match them. The slow unwinder follows those stacks through the
// libraries' own frames; options given in ASAN_OPTIONS at run time still come on top. The players
// get no audio output and the clips have no sound, so nothing is played on the machine's audio stack.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
