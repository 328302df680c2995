# What a target links, directly or through the libraries it links.

# Puts into `out` every library that `target` links, followed through each library's own links
# (LINK_LIBRARIES and INTERFACE_LINK_LIBRARIES). Names inside generator expressions are taken
# as linked whatever the condition: the closure can only come out too large, never too small.
function(tavrino_link_closure target out)
    set(seen "")
    set(pending ${target})
    while(pending)
        list(POP_FRONT pending current)
        if(NOT TARGET ${current} OR current IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${current})
        get_target_property(type ${current} TYPE)
        set(links "")
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(direct ${current} LINK_LIBRARIES)
            if(direct)
                list(APPEND links ${direct})
            endif()
        endif()
        get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
        if(interface)
            list(APPEND links ${interface})
        endif()
        foreach(link IN LISTS links)
            # Every name that a generator expression may link: "::" targets and plain words.
            string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)*" names "${link}")
            foreach(name IN LISTS names)
                if(TARGET ${name} AND NOT name IN_LIST seen)
                    list(APPEND pending ${name})
                endif()
            endforeach()
        endforeach()
    endwhile()
    list(REMOVE_ITEM seen ${target})
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Fails the configure when `target` links `forbidden`, directly or through another library.
# Checked once every folder has declared its targets, so that links added later count too.
function(tavrino_forbid_link target forbidden)
    cmake_language(EVAL CODE "
        cmake_language(DEFER DIRECTORY \"${CMAKE_SOURCE_DIR}\"
            CALL _tavrino_check_no_link \"${target}\" \"${forbidden}\")")
endfunction()

function(_tavrino_check_no_link target forbidden)
    tavrino_link_closure(${target} closure)
    if(NOT forbidden IN_LIST closure)
        return()
    endif()
    # The libraries it names itself that bring it, to say where to look.
    get_target_property(direct ${target} LINK_LIBRARIES)
    set(through "")
    foreach(link IN LISTS direct)
        if(link STREQUAL forbidden)
            list(APPEND through ${link})
        elseif(TARGET ${link})
            tavrino_link_closure(${link} linked)
            if(forbidden IN_LIST linked)
                list(APPEND through ${link})
            endif()
        endif()
    endforeach()
    list(JOIN through ", " through)
    message(FATAL_ERROR "${target} must not link ${forbidden}, and links it through: ${through}")
endfunction()
