# Makes the demo operator's playable clips (cmake -P, with OUT set): four ten-second HLS streams of
# GStreamer's test patterns, MPEG-4 video in MPEG-TS cut into 2 s segments at key frames, with a
# playlist each, in OUT/clip<k>/. Nothing is downloaded; a clip GStreamer cannot make is left out
# (the demo then answers 404 for its streams) and the build goes on.
set(patterns smpte ball snow pinwheel)
set(index 0)
foreach(pattern ${patterns})
    set(dir ${OUT}/clip${index})
    math(EXPR index "${index} + 1")
    # Each try has a time-out: now and then a pipeline stays stuck at its end.
    foreach(attempt 1 2)
        file(REMOVE_RECURSE ${dir})
        file(MAKE_DIRECTORY ${dir})
        execute_process(
            COMMAND gst-launch-1.0 -q videotestsrc num-buffers=300 pattern=${pattern}
                    ! video/x-raw,width=640,height=360,framerate=30/1 ! videoconvert ! video/x-raw,format=I420
                    ! avenc_mpeg4 gop-size=30 bitrate=1200000 ! mpeg4videoparse
                    ! splitmuxsink muxer=mpegtsmux max-size-time=2000000000 location=${dir}/seg%05d.ts
            RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET TIMEOUT 60)
        if(NOT failed)
            break()
        endif()
    endforeach()
    file(GLOB segments RELATIVE ${dir} ${dir}/seg*.ts)
    if(failed OR NOT segments)
        message(STATUS "demo clips: GStreamer could not make the ${pattern} clip")
        file(REMOVE_RECURSE ${dir})
        continue()
    endif()
    list(SORT segments)
    set(playlist "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:0\n")
    foreach(segment ${segments})
        string(APPEND playlist "#EXTINF:2.0,\n${segment}\n")
    endforeach()
    string(APPEND playlist "#EXT-X-ENDLIST\n")
    file(WRITE ${dir}/index.m3u8 "${playlist}")
endforeach()
