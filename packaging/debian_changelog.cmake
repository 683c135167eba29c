# Turns the release notes, CHANGELOG.md, into the Debian package's changelog:
# each "## VERSION (YYYY-MM-DD hh:mm UTC)" section becomes an entry of
# PACKAGE, its "- " items the entry's "  * " items, continued on lines
# indented by four, signed by MAINTAINER at that time in RFC 2822's form.

# The day of the week of a date, Sun to Sat, from its count of days since
# 1970-01-01, a Thursday (Howard Hinnant's days_from_civil).
function(point_list_weekday year month day out)
    if(month LESS_EQUAL 2)
        math(EXPR year "${year} - 1")
        math(EXPR month_from_march "${month} + 9")
    else()
        math(EXPR month_from_march "${month} - 3")
    endif()
    math(EXPR era "${year} / 400")
    math(EXPR year_of_era "${year} - ${era} * 400")
    math(EXPR day_of_year "(153 * ${month_from_march} + 2) / 5 + ${day} - 1")
    math(EXPR days "${era} * 146097 + ${year_of_era} * 365 + ${year_of_era} / 4 \
                    - ${year_of_era} / 100 + ${day_of_year} - 719468")
    math(EXPR weekday "(${days} + 4) % 7")
    set(names Sun Mon Tue Wed Thu Fri Sat)
    list(GET names ${weekday} name)
    set(${out} ${name} PARENT_SCOPE)
endfunction()

# The heading's date and time in RFC 2822's form, e.g. "Sun, 20 Dec 2026
# 13:00:00 +0000".
function(point_list_rfc2822_date date time out)
    string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" ymd "${date}")
    set(year ${CMAKE_MATCH_1})
    math(EXPR month "${CMAKE_MATCH_2}")
    math(EXPR day "${CMAKE_MATCH_3}")
    point_list_weekday(${year} ${month} ${day} weekday)
    math(EXPR month_index "${month} - 1")
    set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET month_names ${month_index} month_name)
    set(${out} "${weekday}, ${CMAKE_MATCH_3} ${month_name} ${year} ${time}:00 +0000" PARENT_SCOPE)
endfunction()

# Writes the changelog of PACKAGE made from the release notes at markdown
# into output, each entry signed by maintainer. Fails on a section heading
# it cannot read.
function(point_list_debian_changelog markdown output package maintainer)
    file(READ ${markdown} notes)
    string(REPLACE ";" "\\;" notes "${notes}")
    string(REPLACE "\n" ";" lines "${notes}")
    set(changelog "")
    set(signature "")
    set(in_entry FALSE)
    foreach(line IN LISTS lines)
        if(line MATCHES "^## ")
            if(NOT line MATCHES "^## ([0-9.]+) \\(([0-9-]+) ([0-9][0-9]:[0-9][0-9]) UTC\\)$")
                message(FATAL_ERROR "${markdown}: not a version's heading: ${line}")
            endif()
            set(version ${CMAKE_MATCH_1})
            point_list_rfc2822_date(${CMAKE_MATCH_2} ${CMAKE_MATCH_3} date)
            string(APPEND changelog "${signature}${package} (${version}) unstable; urgency=medium\n\n")
            set(signature "\n -- ${maintainer}  ${date}\n\n")
            set(in_entry TRUE)
        elseif(in_entry AND line MATCHES "^- (.*)")
            string(APPEND changelog "  * ${CMAKE_MATCH_1}\n")
        elseif(in_entry AND line MATCHES "^  (.+)")
            string(APPEND changelog "    ${CMAKE_MATCH_1}\n")
        endif()
    endforeach()
    string(REGEX REPLACE "\n\n$" "\n" signature "${signature}")
    file(WRITE ${output} "${changelog}${signature}")
endfunction()
