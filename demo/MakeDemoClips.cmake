# Makes the demo operator's playable clips (cmake -P, with OUT set): four ten-second HLS streams of
# GStreamer's test patterns in OUT/clip<k>/. Nothing is downloaded; a clip GStreamer cannot make is
# left out (the demo then answers 404 for its streams) and the build goes on.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/MakeHlsClip.cmake)
set(index 0)
foreach(pattern smpte ball snow pinwheel)
    qv_make_hls_clip(${OUT}/clip${index} ${pattern} 640 360 1200000 made)
    math(EXPR index "${index} + 1")
    if(NOT made)
        message(STATUS "demo clips: GStreamer could not make the ${pattern} clip")
    endif()
endforeach()
