# Makes the zap benchmark's two loopback HLS channels (cmake -P, with OUT set): ten seconds of a
# solid red and a solid blue picture, MPEG-4 video in MPEG-TS, cut into 2 s segments at key frames,
# with a playlist each. Nothing is made (and the benchmark says so) when GStreamer's tools or the
# encoder are missing.
foreach(channel red blue)
    set(dir ${OUT}/${channel})
    file(REMOVE_RECURSE ${dir})
    file(MAKE_DIRECTORY ${dir})
    # The pipeline takes well under a second; now and then it stays stuck at its end, so each try
    # has a time-out and a stuck one is tried once more.
    foreach(attempt 1 2)
        file(REMOVE_RECURSE ${dir})
        file(MAKE_DIRECTORY ${dir})
        execute_process(
            COMMAND gst-launch-1.0 -q videotestsrc num-buffers=300 pattern=${channel}
                    ! video/x-raw,width=320,height=240,framerate=30/1 ! videoconvert ! video/x-raw,format=I420
                    ! avenc_mpeg4 gop-size=30 bitrate=400000 ! mpeg4videoparse
                    ! splitmuxsink muxer=mpegtsmux max-size-time=2000000000 location=${dir}/seg%05d.ts
            RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET TIMEOUT 60)
        if(NOT failed)
            break()
        endif()
    endforeach()
    file(GLOB segments RELATIVE ${dir} ${dir}/seg*.ts)
    if(failed OR NOT segments)
        message(STATUS "zap streams: GStreamer could not make the ${channel} channel")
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
