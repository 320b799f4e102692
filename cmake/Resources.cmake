# Resources generated at build time from reviewable sources under resources/.
#
# Theory questions: the two question banks are SQL text in resources/theory/ and become the
# read-only SQLite files subject_1.sqlite and subject_4.sqlite; the question pictures are SVG
# sources, drawn to PNG (subject one, resources/theory/svg/subject1/) or JPG (subject four,
# resources/theory/svg/subject4/). The question videos are committed as mp4 files under
# resources/theory/video/ and are found there by name, so they need no build step.
# Everything lands in ${APP_GENERATED_RESOURCES_DIR}/theory/, which the bundle searches.

find_program(SQLITE3_CLI sqlite3 REQUIRED)

set(THEORY_SOURCE_DIR ${CMAKE_SOURCE_DIR}/resources/theory)
set(THEORY_OUTPUT_DIR ${APP_GENERATED_RESOURCES_DIR}/theory)
# Pixel width of a drawn picture; the page shows it at most 80 points high, so this leaves
# room for a scale-2 screen.
set(THEORY_PICTURE_WIDTH 320)

file(MAKE_DIRECTORY ${THEORY_OUTPUT_DIR})

add_executable(svgrender tools/svgrender/main.cpp)
target_link_libraries(svgrender PRIVATE Qt6::Gui Qt6::Svg)

set(THEORY_OUTPUTS)

# Question banks. The file is built beside its final name and moved into place only when the
# whole script ran without error, so a broken edit never leaves a half-filled bank behind.
foreach(bank subject_1 subject_4)
  set(sql ${THEORY_SOURCE_DIR}/${bank}.sql)
  set(db ${THEORY_OUTPUT_DIR}/${bank}.sqlite)
  add_custom_command(
    OUTPUT ${db}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${db}.part
    COMMAND ${SQLITE3_CLI} -bail -batch ${db}.part ".read ${sql}"
    COMMAND ${CMAKE_COMMAND} -E rename ${db}.part ${db}
    DEPENDS ${sql}
    COMMENT "Building question bank ${bank}.sqlite"
    VERBATIM)
  list(APPEND THEORY_OUTPUTS ${db})
endforeach()

# Question pictures.
function(theory_render_pictures folder extension)
  file(GLOB svgs CONFIGURE_DEPENDS ${THEORY_SOURCE_DIR}/svg/${folder}/*.svg)
  set(outputs)
  foreach(svg ${svgs})
    get_filename_component(name ${svg} NAME_WE)
    set(picture ${THEORY_OUTPUT_DIR}/${name}.${extension})
    add_custom_command(
      OUTPUT ${picture}
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
              $<TARGET_FILE:svgrender> ${svg} ${picture} ${THEORY_PICTURE_WIDTH}
      DEPENDS ${svg} svgrender
      COMMENT "Drawing ${name}.${extension}"
      VERBATIM)
    list(APPEND outputs ${picture})
  endforeach()
  set(THEORY_OUTPUTS ${THEORY_OUTPUTS} ${outputs} PARENT_SCOPE)
endfunction()

theory_render_pictures(subject1 png)
theory_render_pictures(subject4 jpg)

add_custom_target(app_resources ALL DEPENDS ${THEORY_OUTPUTS})
