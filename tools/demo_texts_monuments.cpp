// Demo wording of the monuments advisor and the monument pages.
#include "tools/demo_texts_monuments.h"

#include "tools/demo_text_files.h"

namespace
{

// Carries the demo wording of the monuments advisor, its goods popups and the monument pages into
// the caller's text groups. Each row of a constant table holds one string together with the group
// and entry it belongs to, and demo_texts_monuments walks the table once, handing each row to
// demo_text_set. The table is never changed and nothing is kept between calls, so the only state
// touched is the groups vector the caller passes in. Because a row carries its own address, its
// place in the table doesn't matter, and a new text needs a new row but no new code.
struct Text {
    // Index into the outer vector of groups. The rows use three: 199 for the advisor, 5 for the
    // popups of a goods row and 178 for the monument pages. None of these is a group that
    // demo_texts_walkers fills, so the two tables don't compete for an entry.
    int group;
    // Entry within the group, counted from 0. The numbers have gaps (199 goes from 3 to 12 and
    // from 55 to 57, 178 from 24 to 26 and on to 40), and this table sets nothing there. Runs in
    // 199 differ in length: the mudbrick pyramid takes five entries, 19 to 23, but the sphinx only
    // four, 39 to 42, as it has no "finished long ago" line. An entry therefore can't be worked
    // out from a fixed step per monument, and renumbering one row would put its words in another
    // text's place.
    int n;
    // Points to a string literal, which lives as long as the program, so nothing has to free it.
    // Names in square brackets are variables filled in later and must keep their exact spelling.
    // Entries 60 to 62 of group 178 end in a space so that a following sentence doesn't run into
    // them.
    const char *text;
};

// clang-format off
const Text monument_texts[] = {
    // The monuments advisor: goods rows, monument rows by monument (planned, under way, finished).
    {199, 1, "in store"}, {199, 2, "complete"},
    {199, 3, "Goods wanted for the monuments: click a row to send them"},
    {199, 12, "The mission asks for no goods for its monuments."}, {199, 13, "Click here to go there."},
    {199, 14, "A pyramid is planned."}, {199, 15, "Place it from the monuments menu."},
    {199, 16, "The pyramid is being built:"}, {199, 17, "The pyramid was finished long ago."},
    {199, 18, "The pyramid is finished."},
    {199, 19, "A mudbrick pyramid is planned."}, {199, 20, "Place it from the monuments menu."},
    {199, 21, "The mudbrick pyramid is being built:"}, {199, 22, "The mudbrick pyramid was finished long ago."},
    {199, 23, "The mudbrick pyramid is finished."},
    {199, 24, "A stepped pyramid is planned."}, {199, 25, "Place it from the monuments menu."},
    {199, 26, "The stepped pyramid is being built:"}, {199, 27, "The stepped pyramid was finished long ago."},
    {199, 28, "The stepped pyramid is finished."},
    {199, 29, "A bent pyramid is planned."}, {199, 30, "Place it from the monuments menu."},
    {199, 31, "The bent pyramid is being built:"}, {199, 32, "The bent pyramid was finished long ago."},
    {199, 33, "The bent pyramid is finished."},
    {199, 34, "A mastaba is planned."}, {199, 35, "Place it from the monuments menu."},
    {199, 36, "The mastaba is being built:"}, {199, 37, "The mastaba was finished long ago."},
    {199, 38, "The mastaba is finished."},
    {199, 39, "A sphinx is planned."}, {199, 40, "Place it from the monuments menu."},
    {199, 41, "The sphinx is being carved:"}, {199, 42, "The sphinx is finished."},
    {199, 43, "An obelisk is planned. Blocks it needs:"}, {199, 44, "Delivered so far:"},
    {199, 45, "The obelisk is being raised:"}, {199, 46, "The obelisk is finished."},
    {199, 47, "A sun temple is planned. Blocks it needs:"}, {199, 48, "Delivered so far:"},
    {199, 49, "The sun temple is being built:"}, {199, 50, "The sun temple is finished."},
    {199, 51, "A mausoleum is planned. Blocks it needs:"}, {199, 52, "Delivered so far:"},
    {199, 53, "The mausoleum is being built:"}, {199, 54, "The mausoleum was finished long ago."},
    {199, 55, "The mausoleum is finished."},
    {199, 57, "block"}, {199, 58, "blocks"},
    // The popups of a goods row.
    {5, 30, "Nothing in store"}, {5, 31, "The storage yards hold none of this good to send."},
    {5, 32, "Delivered in full"}, {5, 33, "The monuments have all they asked for of this good."},
    // The monument pages: the pass lines, the stage sentences and the title.
    {178, 0, "done."}, {178, 1, "The builders work their way down, dressing the casing."},
    {178, 2, "This pass is"},
    {178, 3, "Laborers are marking out and levelling the site."},
    {178, 4, "Laborers are levelling the ground for the mastaba."},
    {178, 5, "The site is level; the corner stones are being set."},
    {178, 6, "Laborers are digging the foundation trenches."},
    {178, 7, "The trenches are flooded to find the level."},
    {178, 8, "The ground is being cut down to the water's level."},
    {178, 9, "The trenches are being filled in."},
    {178, 10, "The cornerstone is about to be laid."},
    {178, 11, "The ground works are nearly done."},
    {178, 12, "Monument works"},
    // What holds the work up.
    {178, 13, "There is no work camp to send laborers to the site."},
    {178, 14, "There is no stonemason's lodge to send masons here."},
    {178, 15, "There is no bricklayer's lodge to send bricklayers here."},
    {178, 16, "There is no carpenter's lodge to send carpenters here."},
    {178, 17, "No laborers are coming from the work camps."},
    {178, 18, "No stone masons are at work here."},
    {178, 19, "No bricklayers are at work here."},
    {178, 20, "No carpenters are at work here."},
    {178, 21, "The carpenters must build a ramp before the work goes on, and none is at work."},
    {178, 22, "The builders wait: the storage yards hold too little stone."},
    {178, 23, "The storage yards hold too little fine limestone for the casing."},
    {178, 24, "The masons wait: the storage yards hold too little sandstone."},
    {178, 26, "The builders wait: the storage yards hold too few bricks."},
    // The job monuments, the sun temple and the mausoleum.
    {178, 40, "Carpenters are raising the scaffolding around the obelisk."},
    {178, 41, "The stone masons are shaping the obelisk."},
    {178, 42, "The obelisk is finished and stands over the city."},
    {178, 43, "The sphinx is being roughed out of the rock."},
    {178, 44, "The masons are carving the sphinx's body."},
    {178, 45, "The masons are finishing the sphinx's face."},
    {178, 46, "The sphinx is finished."},
    {178, 47, "Carpenters' work:"}, {178, 48, "Stone masons' work:"},
    {178, 49, "The flood keeps the laborers away from the site."},
    {178, 50, "Nobody can reach the monument: no road leads to it."},
    {178, 51, "Laborers are levelling the ground of the sun temple."},
    {178, 52, "Carpenters are building the temple's frame."},
    {178, 53, "The temple and its altar are being raised."},
    {178, 54, "Masons and laborers are building the walls and the court."},
    {178, 55, "The sun temple is finished."},
    {178, 56, "Laborers are preparing the ground of the mausoleum."},
    {178, 57, "Masons are raising the mausoleum's chambers."},
    {178, 58, "The mausoleum is finished."},
    // Progress texts, with the monument's figures in their variables.
    {178, 59, "[monument_name] is [percent_complete] complete."},
    {178, 60, "No course is finished yet. "},
    {178, 61, "[number_courses_complete] course is finished. "},
    {178, 62, "[number_courses_complete] courses are finished. "},
    {178, 63, "This course still needs [quantity_needed_current_course_main]."},
    {178, 64, "This course still needs [quantity_needed_current_course_secondary]."},
    {178, 65, "This course still needs [quantity_needed_current_course_main] and "
              "[quantity_needed_current_course_secondary]."},
    {178, 66, "Still to come: [quantity_needed_remainder_main]."},
    {178, 67, "Still to come: [quantity_needed_remainder_secondary]."},
    {178, 68, "Still to come: [quantity_needed_remainder_main] and [quantity_needed_remainder_secondary]."},
    {178, 69, "It took [quantity_total_main] to build."},
    {178, 70, "It took [quantity_total_main] and [quantity_total_secondary] to build."},
    // Monument names and materials the variables print.
    {178, 71, "The mastaba"}, {178, 72, "The pyramid"}, {178, 73, "The stepped pyramid"},
    {178, 74, "The bent pyramid"}, {178, 75, "The mudbrick pyramid"}, {178, 76, "The obelisk"},
    {178, 77, "The sphinx"}, {178, 78, "The sun temple"}, {178, 79, "The mausoleum"},
    {178, 80, "stone"}, {178, 81, "fine limestone"}, {178, 82, "granite"}, {178, 83, "sandstone"},
    {178, 84, "bricks"},
    {178, 85, "The masons wait for the carpenters' scaffolding."},
};
// clang-format on

} // namespace

// Changes the groups in place and returns nothing. Unlike the fill helper of the walkers' texts,
// it doesn't first test whether an entry still holds its placeholder: every row is passed on,
// whatever the entry held before.
void demo_texts_monuments(std::vector<std::vector<std::string>> &groups)
{
    // Rows go out in table order, so if two ever shared a group and entry, the lower one would be
    // set last. The row {199, 57, "block"}, for example, becomes demo_text_set(groups, 199, 57,
    // "block").
    for (const Text &t : monument_texts)
        demo_text_set(groups, t.group, t.n, t.text);
}
