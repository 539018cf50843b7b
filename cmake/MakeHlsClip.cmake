# qv_make_hls_clip(DIR PATTERN WIDTH HEIGHT BITRATE RESULT): ten seconds of GStreamer's videotestsrc
# PATTERN at WIDTHxHEIGHT, MPEG-4 video in MPEG-TS cut into 2 s segments at key frames, with an
# index.m3u8 playlist, in DIR. Sets RESULT to TRUE when the clip was made; otherwise DIR is removed.
# Nothing is downloaded. The pipeline takes well under a second, but now and then it stays stuck
# at its end, so each try has a time-out and a stuck one is tried again, up to three times.
function(qv_make_hls_clip dir pattern width height bitrate result)
    foreach(attempt 1 2 3)
        file(REMOVE_RECURSE ${dir})
        file(MAKE_DIRECTORY ${dir})
        execute_process(
            COMMAND gst-launch-1.0 -q videotestsrc num-buffers=300 pattern=${pattern}
                    ! video/x-raw,width=${width},height=${height},framerate=30/1 ! videoconvert
                    ! video/x-raw,format=I420 ! avenc_mpeg4 gop-size=30 bitrate=${bitrate} ! mpeg4videoparse
                    ! splitmuxsink muxer=mpegtsmux max-size-time=2000000000 location=${dir}/seg%05d.ts
            RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET TIMEOUT 60)
        if(NOT failed)
            break()
        endif()
    endforeach()
    file(GLOB segments RELATIVE ${dir} ${dir}/seg*.ts)
    if(failed OR NOT segments)
        file(REMOVE_RECURSE ${dir})
        set(${result} FALSE PARENT_SCOPE)
        return()
    endif()
    list(SORT segments)
    set(playlist "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:0\n")
    foreach(segment ${segments})
        string(APPEND playlist "#EXTINF:2.0,\n${segment}\n")
    endforeach()
    string(APPEND playlist "#EXT-X-ENDLIST\n")
    file(WRITE ${dir}/index.m3u8 "${playlist}")
    set(${result} TRUE PARENT_SCOPE)
endfunction()
