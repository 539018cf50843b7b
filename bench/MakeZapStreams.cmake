# Makes the zap benchmark's two loopback HLS channels (cmake -P, with OUT set): ten seconds of a
# solid red and a solid blue picture in OUT/red/ and OUT/blue/. Nothing is made (and the benchmark
# says so) when GStreamer's tools or the encoder are missing.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/MakeHlsClip.cmake)
foreach(channel red blue)
    qv_make_hls_clip(${OUT}/${channel} ${channel} 320 240 400000 made)
    if(NOT made)
        message(STATUS "zap streams: GStreamer could not make the ${channel} channel")
    endif()
endforeach()
