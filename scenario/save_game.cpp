// Saved games: where each of the 175 chunks lives, the writer, the staged reader, the version upgrades of
// older files, the load with its rebuild, and the removal of a saved game.
#include "scenario/save_game.h"

#include "cityview/camera.h"
#include "cityview/city_view.h"
#include "core/file_guard.h"
#include "core/file_io.h"
#include "core/int_queue.h"
#include "core/log.h"
#include "core/log_hold.h"
#include "core/random.h"
#include "core/scratch_buffer.h"
#include "figure/figure_action.h"
#include "figure/figure_store.h"
#include "figure/figure_validate.h"
#include "gfx/message_box.h"
#include "gfx/text_lookup.h"
#include "map/construction_undo.h"
#include "map/map_clear.h"
#include "map/terrain_images.h"
#include "map/view_rotation.h"
#include "monument/obelisk.h"
#include "platform/platform.h"
#include "records/ambient_channel.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/empire.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/flood_state.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/route_pool.h"
#include "records/saved_values.h"
#include "records/scenario_event.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "records/storage_record.h"
#include "records/terrain_shape.h"
#include "records/trade_city.h"
#include "records/trade_route.h"
#include "records/trader_stats.h"
#include "records/worker_animation.h"
#include "scenario/campaign_screens.h"
#include "scenario/chunk_compression.h"
#include "scenario/file_lists.h"
#include "scenario/load_rebuild.h"
#include "scenario/loaded_values.h"
#include "scenario/map_file.h"
#include "scenario/mission.h"
#include "scenario/mission_start.h"
#include "scenario/player_profiles.h"
#include "scenario/trade_routes.h"
#include "scenario/tutorial.h"
#include "sim/building_pools.h"
#include "sim/building_validate.h"
#include "sim/city_coverage.h"
#include "sim/city_message.h"
#include "sim/city_warning.h"
#include "sim/fire.h"
#include "sim/game_clock.h"
#include "sim/population.h"
#include "sim/terrain_buildings.h"
#include "sim/walker_spawn.h"
#include "sim/water_supply.h"

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

// ---- where each chunk lives ------------------------------------------------------------------------

namespace
{
// Chunks that are not one live object byte for byte go through these while a file is written or read.
struct Staging {
    int32_t version;
    int32_t chunk_count;
    SaveChunkDescriptor table[SAVE_DESCRIPTOR_ROWS];
    uint32_t random_a;
    uint32_t random_b;
    int32_t industry_counts[RESOURCE_COUNT]; // the live arrays hold fewer resources; the rest stays 0
    int32_t industry_working[RESOURCE_COUNT];
    RepairQueueSaved repair_queues[REPAIR_QUEUE_COUNT];
};
Staging staging;

struct RowHome {
    void *data;
    size_t bytes;
};

template <typename T> constexpr RowHome home(T &object)
{
    return {&object, sizeof(object)};
}

constexpr size_t row_length(int32_t row)
{
    return static_cast<size_t>(save_chunk_table[row].record_size) *
           static_cast<size_t>(save_chunk_table[row].record_count);
}

// clang-format off
constexpr RowHome row_homes[SAVE_CHUNK_COUNT] = {
    home(settings_record.campaign_mission),             //   0
    home(settings_record.campaign_period),              //   1
    home(settings_record.campaign_previous_link),       //   2
    home(settings_record.campaign_current_link),        //   3
    home(staging.version),                              //   4
    home(staging.chunk_count),                          //   5
    home(staging.table),                                //   6
    home(image_grid),                                   //   7
    home(edge_grid),                                    //   8
    home(building_grid),                                //   9
    home(terrain_grid),                                 //  10
    home(canal_water_grid),                             //  11
    home(figure_grid),                                  //  12
    home(bitfields_grid),                               //  13
    home(bridge_grid),                                  //  14
    home(random_grid),                                  //  15
    home(desirability_grid),                            //  16
    home(height_grid),                                  //  17
    home(damage_grid),                                  //  18
    home(undo_canal_water_backup),                      //  19
    home(undo_bridge_backup),                           //  20
    home(figure_array),                                 //  21
    home(route_pool_owners),                            //  22
    home(route_pool_directions),                        //  23
    home(formation_array),                              //  24
    home(saved_values.formation_counters[0]),           //  25
    home(saved_values.formation_counters[1]),           //  26
    home(formation_legion_count),                       //  27
    home(g_city_records),                               //  28
    home(saved_values.city_pair_flags),                 //  29
    home(city_player_names),                            //  30
    home(current_city_index),                           //  31
    home(g_buildings),                                  //  32
    home(map_view_record.orientation),                  //  33
    home(game_tick_number),                             //  34
    home(game_day),                                     //  35
    home(game_month),                                   //  36
    home(game_year),                                    //  37
    home(game_total_days),                              //  38
    home(highest_building_id_ever),                     //  39
    home(saved_values.developer_overlay_value),         //  40
    home(staging.random_a),                             //  41
    home(staging.random_b),                             //  42
    home(map_view_record.camera_x),                     //  43
    home(map_view_record.camera_y),                     //  44
    home(saved_values.interface_mode_value),            //  45
    home(saved_values.kept_46),                         //  46
    home(empire_map_scroll_x),                          //  47
    home(empire_map_scroll_y),                          //  48
    home(saved_values.advisor_page_value),              //  49
    home(trade_cities),                                 //  50
    home(staging.industry_counts),                      //  51
    home(staging.industry_working),                     //  52
    home(trade_prices),                                 //  53
    home(figure_phrase_counters[0]),                    //  54 groups 254..274
    home(figure_phrase_counters[1]),                    //  55
    home(figure_phrase_counters[2]),                    //  56
    home(figure_phrase_counters[3]),                    //  57
    home(figure_phrase_counters[4]),                    //  58
    home(figure_phrase_counters[5]),                    //  59
    home(figure_phrase_counters[6]),                    //  60
    home(figure_phrase_counters[7]),                    //  61
    home(figure_phrase_counters[8]),                    //  62
    home(figure_phrase_counters[9]),                    //  63
    home(figure_phrase_counters[10]),                   //  64
    home(figure_phrase_counters[11]),                   //  65
    home(figure_phrase_counters[12]),                   //  66
    home(figure_phrase_counters[13]),                   //  67
    home(figure_phrase_counters[14]),                   //  68
    home(figure_phrase_counters[15]),                   //  69
    home(figure_phrase_counters[16]),                   //  70
    home(figure_phrase_counters[17]),                   //  71
    home(figure_phrase_counters[18]),                   //  72
    home(figure_phrase_counters[19]),                   //  73
    home(figure_phrase_counters[20]),                   //  74
    home(scenario_record),                              //  75
    home(mission_end_year),                             //  76
    home(city_message_array),                           //  77
    home(city_message_count),                           //  78
    home(city_message_sequence),                        //  79
    home(city_message_last_posted),                     //  80
    home(saved_values.warning_states),                  //  81
    home(city_message_throttle_count),                  //  82
    home(city_message_throttle_months),                 //  83
    home(saved_values.fire_counter),                    //  84
    home(burning_ruin_count),                           //  85
    home(figure_creation_counter),                      //  86
    home(settings_record.start_kingdom_rating),         //  87
    home(settings_record.carried_savings),              //  88
    home(settings_record.period_missions_won),          //  89
    home(saved_values.kept_records_90),                 //  90
    home(settings_record.custom_map_flag),              //  91
    home(ambient_channel_records),                      //  92
    home(highest_building_id),                          //  93
    home(trader_stats),                                 //  94
    home(trader_stats_next),                            //  95
    home(burning_ruin_list),                            //  96
    home(well_list),                                    //  97
    home(city_house_list),                              //  98
    home(first_mission_flag),                           //  99
    home(empire_map_locked),                            // 100
    home(mission_flags[0]),                             // 101
    home(mission_flags[1]),                             // 102
    home(mission_flags[2]),                             // 103
    home(mission_flags[3]),                             // 104
    home(mission_flags[4]),                             // 105
    home(mission_flags[5]),                             // 106
    home(saved_values.kept_107),                        // 107
    home(saved_values.invasion_army_counters[0]),       // 108
    home(saved_values.invasion_army_counters[1]),       // 109
    home(saved_values.invasion_army_counters[2]),       // 110
    home(saved_values.invasion_army_counters[3]),       // 111
    home(saved_values.invasion_army_counters[4]),       // 112
    home(storage_records),                              // 113
    home(route_quotas),                                 // 114
    home(route_traded_amounts),                         // 115
    home(sentries_wanted),                              // 116
    home(building_creation_counter),                    // 117
    home(saved_values.route_search_values[0]),          // 118
    home(saved_values.route_search_values[1]),          // 119
    home(saved_values.route_search_values[2]),          // 120
    home(saved_values.kept_121),                        // 121
    home(saved_values.edge_marker_values[0]),           // 122
    home(saved_values.edge_marker_values[1]),           // 123
    home(saved_values.edge_marker_values[2]),           // 124
    home(saved_values.edge_marker_values[3]),           // 125
    home(saved_values.invasion_key),                    // 126
    home(saved_values.clock_counters[0]),               // 127
    home(saved_values.clock_counters[1]),               // 128
    home(chosen_map_name),                              // 129
    home(view_bookmarks),                               // 130
    home(mission_flags[6]),                             // 131
    home(saved_values.edge_marker_values[4]),           // 132
    home(saved_values.edge_marker_values[5]),           // 133
    {&settings_record.per_game_values, SETTINGS_PER_GAME_VALUES * sizeof(int32_t)}, // 134
    home(fertility_grid),                               // 135
    home(scenario_event_list),                          // 136
    home(ferry_queues),                                 // 137
    home(figure_ferry_records),                           // 138
    home(saved_values.kept_139),                        // 139
    home(staging.repair_queues),                        // 140
    home(empire_descriptors),                           // 141
    home(empire_objects),                               // 142
    home(trade_routes),                                 // 143
    home(vegetation_growth_grid),                       // 144
    home(saved_values.vegetation_growth_state),         // 145
    home(sphinx_job_animations),                        // 146
    home(flood_state),                                  // 147
    home(service_visit_grid),                           // 148
    home(sun_temple_job_animations),                    // 149
    home(figure_phrase_counters[21]),                   // 150 groups 275..290
    home(figure_phrase_counters[22]),                   // 151
    home(figure_phrase_counters[23]),                   // 152
    home(figure_phrase_counters[24]),                   // 153
    home(figure_phrase_counters[25]),                   // 154
    home(figure_phrase_counters[26]),                   // 155
    home(figure_phrase_counters[27]),                   // 156
    home(figure_phrase_counters[28]),                   // 157
    home(figure_phrase_counters[29]),                   // 158
    home(figure_phrase_counters[30]),                   // 159
    home(figure_phrase_counters[31]),                   // 160
    home(figure_phrase_counters[32]),                   // 161
    home(figure_phrase_counters[33]),                   // 162
    home(figure_phrase_counters[34]),                   // 163
    home(figure_phrase_counters[35]),                   // 164
    home(figure_phrase_counters[36]),                   // 165
    home(tutorial_flags),                               // 166
    home(advisor_available_flags),                      // 167
    home(rubble_type_grid),                             // 168
    home(mission_start_mode),                           // 169
    home(groundwater_grid),                             // 170
    home(small_obelisk_job_animations),                 // 171
    home(large_obelisk_job_animations),                 // 172
    home(tutorial_countdown),                  // 173
    home(settings_record.difficulty),                   // 174
};
// clang-format on

// Every chunk's object is exactly as long as the chunk: a failure here means a record or array no longer
// matches what files hold for it, and every saved game would load shifted.
constexpr int32_t first_row_of_wrong_length()
{
    for (int32_t row = 0; row < SAVE_CHUNK_COUNT; row++)
        if (row_homes[row].bytes != row_length(row))
            return row;
    return -1;
}
static_assert(first_row_of_wrong_length() == -1);
static_assert(FIGURE_PHRASE_GROUP_COUNT == 37, "rows 54..74 and 150..165 hold the 37 phrase counters");
static_assert(INDUSTRY_RESOURCE_COUNT <= RESOURCE_COUNT);
static_assert(sizeof(settings_record.per_game_values) + sizeof(settings_record.victory_video_toggle) ==
              SETTINGS_PER_GAME_VALUES * sizeof(int32_t));

uint8_t *row_data(int32_t row)
{
    return static_cast<uint8_t *>(row_homes[row].data);
}

const SaveChunkConverter *row_converters(int32_t row)
{
    switch (row) {
    case 77:
        return city_message_converters;
    case 136:
        return event_list_converters;
    default:
        return nullptr;
    }
}

// The live values that are stored in another form, into their staging chunks.
void staging_fill()
{
    staging.version = SAVE_FILE_VERSION;
    staging.chunk_count = SAVE_CHUNK_COUNT;
    std::memset(staging.table, 0, sizeof staging.table);
    std::memcpy(staging.table, save_chunk_table, sizeof save_chunk_table);
    random_registers_get(&staging.random_a, &staging.random_b);
    std::memset(staging.industry_counts, 0, sizeof staging.industry_counts);
    std::memset(staging.industry_working, 0, sizeof staging.industry_working);
    std::memcpy(staging.industry_counts, industry_count_by_resource, sizeof industry_count_by_resource);
    std::memcpy(staging.industry_working, industry_working_by_resource, sizeof industry_working_by_resource);
    for (int32_t q = 0; q < REPAIR_QUEUE_COUNT; q++)
        repair_queue_save(&repair_queues[q], &staging.repair_queues[q]);
}

// The staging chunks of a read file, into the live values.
void staging_take()
{
    random_registers_set(staging.random_a, staging.random_b);
    std::memcpy(industry_count_by_resource, staging.industry_counts, sizeof industry_count_by_resource);
    std::memcpy(industry_working_by_resource, staging.industry_working, sizeof industry_working_by_resource);
}

int32_t read_i32(const std::vector<uint8_t> &bytes)
{
    int32_t v = 0;
    std::memcpy(&v, bytes.data(), sizeof v);
    return v;
}

// The box of a saved game that cannot be loaded.
void message_refused()
{
    message_box_run(text_get(5, 25), text_get(5, 24), 0);
}
} // namespace

// ---- converters of older records --------------------------------------------------------------------

const SaveChunkConverter city_message_converters[] = {
    {44, MAX_CITY_MESSAGES, 136, city_message_convert_v136},
    {0, 0, 0, nullptr},
};

void city_message_convert_v136(uint8_t *record, int32_t flag)
{
    if (!flag) {
        std::memset(record, 0, sizeof(CityMessage));
        return;
    }
    uint8_t old[44];
    std::memcpy(old, record, sizeof old);
    uint8_t out[48] = {};
    std::memcpy(out + 0, old + 0, 4); // parameter 1
    uint16_t param2 = 0;
    std::memcpy(&param2, old + 6, 2);
    const int32_t widened = param2;
    std::memcpy(out + 4, &widened, 4);
    std::memcpy(out + 8, old + 4, 2);   // year
    std::memcpy(out + 10, old + 8, 2);  // type
    std::memcpy(out + 12, old + 10, 2); // sequence
    out[14] = old[12];                  // read
    out[15] = old[13];                  // month
    std::memcpy(out + 16, old + 14, 30);
    std::memcpy(record, out, sizeof out);
}

// ---- writing ------------------------------------------------------------------------------------------

namespace
{
// What a save does to the running game before its chunks are taken (the staging chunks filled, the
// trade routes' paths let go, as a file holds none), and after.
void write_begin()
{
    staging_fill();
    chunk_file_version = SAVE_FILE_VERSION;
    std::snprintf(city_player_names[CITY_PLAYER], CITY_PLAYER_NAME_SIZE, "%s", settings_record.player_name);
    data_dir_restore();
    map_tiles_bit10_to_trees();
    trade_routes_release_paths();
    // The edge markers' rock is not the map's: a file that kept it could never take it off again.
    map_edge_markers_save_begin();
}

void write_end()
{
    map_edge_markers_save_end();
    trade_routes_rebuild_all();
}

void rows_copy(SaveGameImage &image)
{
    for (int32_t row = 0; row < SAVE_CHUNK_COUNT; row++)
        image.rows[row].assign(row_data(row), row_data(row) + row_length(row));
}

// Writes every row from its bytes in table order, the compressed ones packed through the buffer.
bool rows_write(FILE *file, const uint8_t *const rows[], uint8_t *buffer, int32_t buffer_size)
{
    bool ok = file != nullptr;
    for (int32_t row = 0; ok && row < SAVE_CHUNK_COUNT; row++) {
        const size_t length = row_length(row);
        if (save_chunk_table[row].compressed)
            ok = chunk_write_compressed_via(file, rows[row], static_cast<int32_t>(length), buffer,
                                            buffer_size) == 1;
        else
            ok = std::fwrite(rows[row], 1, length, file) == length;
    }
    return ok;
}

enum SaveWriteOutcome : int32_t {
    SAVE_WRITTEN,
    SAVE_REFUSED,       // the folders were refused before anything was made
    SAVE_NOT_CREATED,   // the temporary file could not be made
    SAVE_NOT_WRITTEN,   // a write failed, or the worker was cut off before the rename
    SAVE_NOT_COMPLETED, // the file could not be handed to the disk or renamed into place
};

// A save being packed and written on the worker. The game thread fills it before handing it over and
// reads it again only once the worker has handed it back, both under the worker's lock; the worker
// touches nothing else of the game.
struct SaveWriteJob {
    std::string path;
    // Called on the game thread once the file is in place; nothing when the save failed.
    void (*written)(const char *path) = nullptr;
    FileReplacement replacement;
    SaveGameImage image;
    int32_t packing_size = 0;
    std::vector<uint8_t> packing;
    std::vector<LogLine> log;
    SaveWriteOutcome outcome = SAVE_WRITTEN;
};
using SaveJob = std::unique_ptr<SaveWriteJob>;

// Jobs kept for their buffers (a few megabytes each), so that a month's end copies into memory it has.
constexpr size_t SAVE_SPARE_JOBS = 2;

// The worker and its jobs: the one being written, the one waiting for it (a newer snapshot takes its
// place), those that ended and wait to be reported on the game thread, and spare ones. The worker is
// started with the first save and ends with the process, writing what still waits first.
struct SaveWorker {
    std::mutex lock;
    std::condition_variable changed;
    std::thread thread;
    bool stopping = false;
    SaveJob waiting;
    SaveJob writing;
    std::vector<SaveJob> ended;
    std::vector<SaveJob> spare;
    ~SaveWorker()
    {
        {
            std::lock_guard<std::mutex> hold(lock);
            stopping = true;
        }
        changed.notify_all();
        if (thread.joinable())
            thread.join();
    }
};
SaveWorker save_worker;

// The temporary files a save sweeps from its folder: those of every saved game there ("*.sav" for
// "save\\Nebet\\city.sav"), or of its own name when it has no extension.
std::string saves_like(const std::string &path)
{
    const size_t slash = path.find_last_of("\\/");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return name;
    // Appended, not "*" + the rest: GCC 12 at -O3 warns wrongly (-Wrestrict) on that sum.
    std::string pattern(1, '*');
    pattern.append(name, dot, std::string::npos);
    return pattern;
}

void save_job_run(SaveWriteJob &job)
{
    // Only the game thread writes the log; the lines of the worker wait for it.
    log_hold_lines(&job.log);
    // Saves cut short (a kill, a power cut) left their temporary files in this folder; this save takes
    // them away before it makes its own.
    if (!file_replacement_create(job.replacement, saves_like(job.path).c_str())) {
        job.outcome = SAVE_NOT_CREATED;
    } else {
        job.packing.resize(static_cast<size_t>(job.packing_size));
        const uint8_t *rows[SAVE_CHUNK_COUNT];
        for (int32_t row = 0; row < SAVE_CHUNK_COUNT; row++)
            rows[row] = job.image.rows[row].data();
        if (!rows_write(job.replacement.file, rows, job.packing.data(), job.packing_size)) {
            file_replacement_abandon(job.replacement);
            if (job.replacement.failure.fault == PLAT_WRITE_DONE)
                job.replacement.failure.fault = PLAT_WRITE_FAILED;
            job.outcome = SAVE_NOT_WRITTEN;
        } else if (save_game_write_interrupt && save_game_write_interrupt()) {
            // As a kill here would leave it: the temporary file stays, the previous save is untouched.
            file_replacement_drop(job.replacement);
            job.replacement.failure.fault = PLAT_WRITE_FAILED;
            std::snprintf(job.replacement.failure.part, sizeof job.replacement.failure.part, "%s",
                          job.path.c_str());
            job.outcome = SAVE_NOT_WRITTEN;
        } else {
            job.outcome = file_replacement_commit(job.replacement) ? SAVE_WRITTEN : SAVE_NOT_COMPLETED;
        }
    }
    log_hold_lines(nullptr);
}

void save_worker_loop()
{
    std::unique_lock<std::mutex> hold(save_worker.lock);
    for (;;) {
        save_worker.changed.wait(hold, [] { return save_worker.waiting || save_worker.stopping; });
        if (!save_worker.waiting)
            return;
        save_worker.writing = std::move(save_worker.waiting);
        SaveWriteJob &job = *save_worker.writing;
        const bool spare_wanted = save_worker.spare.empty();
        hold.unlock();
        // The next save copies into a job whose memory is the system's already: a month's end that took
        // fresh memory would stop for its first touch of every page (some 4 MB).
        if (spare_wanted) {
            SaveJob spare = std::make_unique<SaveWriteJob>();
            for (int32_t row = 0; row < SAVE_CHUNK_COUNT; row++)
                spare->image.rows[row].assign(row_length(row), 0);
            std::lock_guard<std::mutex> again(save_worker.lock);
            save_worker.spare.push_back(std::move(spare));
        }
        save_job_run(job);
        hold.lock();
        save_worker.ended.push_back(std::move(save_worker.writing));
        save_worker.changed.notify_all();
    }
}

SaveJob save_job_take()
{
    std::lock_guard<std::mutex> hold(save_worker.lock);
    if (save_worker.spare.empty())
        return std::make_unique<SaveWriteJob>();
    SaveJob job = std::move(save_worker.spare.back());
    save_worker.spare.pop_back();
    return job;
}

// A job done with: its folder let go, its buffers kept for a later save.
void save_job_give_back(SaveJob job)
{
    file_replacement_abandon(job->replacement);
    job->replacement = FileReplacement{};
    job->written = nullptr;
    job->log.clear();
    std::lock_guard<std::mutex> hold(save_worker.lock);
    if (save_worker.spare.size() < SAVE_SPARE_JOBS)
        save_worker.spare.push_back(std::move(job));
}

// Hands the job to the worker without waiting for the one it is writing. A job still waiting gives its
// place to this newer one; its path is returned (empty when none waited). Without a thread the job is
// written here.
std::string save_job_hand_over(SaveJob job)
{
    std::string replaced;
    SaveJob given_way;
    {
        std::unique_lock<std::mutex> hold(save_worker.lock);
        if (save_worker.waiting) {
            given_way = std::move(save_worker.waiting);
            replaced = given_way->path;
        }
        save_worker.waiting = std::move(job);
        if (!save_worker.thread.joinable()) {
            // std::thread tells of a thread it could not start only by throwing.
            try {
                save_worker.thread = std::thread(save_worker_loop);
            } catch (const std::system_error &) {
                SaveJob here = std::move(save_worker.waiting);
                hold.unlock();
                save_job_run(*here);
                hold.lock();
                save_worker.ended.push_back(std::move(here));
            }
        }
    }
    save_worker.changed.notify_all();
    if (given_way)
        save_job_give_back(std::move(given_way));
    return replaced;
}

// The box of a save that failed: the player learns that nothing was saved, and why.
void message_not_saved(const FileWriteFailure &failure)
{
    const std::string text = "The game was not saved: " + file_write_failure_text(failure) + ".";
    message_box_run("Game not saved", text.c_str(), 0);
}

// Reports how the save ended, on the game thread: the lines the worker wrote, then the failure's line with
// its reason and the box, or the warning that the game was saved.
int32_t save_job_report(SaveWriteJob &job)
{
    log_write_held(job.log);
    const char *path = job.path.c_str();
    char message[256];
    switch (job.outcome) {
    case SAVE_WRITTEN:
        city_warning_show(SAVE_WARNING_SAVED);
        if (job.written)
            job.written(path);
        return SAVE_GAME_OK;
    case SAVE_REFUSED:
    case SAVE_NOT_CREATED:
        std::snprintf(message, sizeof message, "ERR:Saved game %s could not be created", path);
        break;
    case SAVE_NOT_WRITTEN:
        std::snprintf(message, sizeof message,
                      "ERR:Saved game %s could not be written; the previous file is kept", path);
        break;
    default:
        std::snprintf(message, sizeof message,
                      "ERR:Saved game %s could not be completed on the disk; the previous file is kept",
                      path);
        break;
    }
    const std::string why = " (" + file_write_failure_text(job.replacement.failure) + ")";
    log_write(message, why.c_str(), 0);
    message_not_saved(job.replacement.failure);
    return SAVE_GAME_FAILED;
}

// Reports every save that ended and gives its job back; the result of the last one, SAVE_GAME_OK when
// none ended.
int32_t save_jobs_report_ended()
{
    std::vector<SaveJob> ended;
    {
        std::lock_guard<std::mutex> hold(save_worker.lock);
        ended.swap(save_worker.ended);
    }
    int32_t result = SAVE_GAME_OK;
    for (SaveJob &job : ended) {
        result = save_job_report(*job);
        save_job_give_back(std::move(job));
    }
    return result;
}

// Checks the save's folders and holds its folder, copies the chunks and hands them to the worker. A
// refusal is reported at once when report_now is set, else with the next report of ended saves.
int32_t save_start(const char *path, void (*written)(const char *path), bool report_now)
{
    data_dir_restore();
    SaveJob job = save_job_take();
    job->path = path;
    job->written = written;
    job->log.clear();
    job->outcome = SAVE_WRITTEN;
    // A player's folder or the save folder that is a link (the save would land wherever it leads), is not
    // a folder or is missing refuses the save here; the folder is held open from this check until the file
    // is in place, so a folder swapped for a link meanwhile cannot carry the save anywhere else.
    if (!file_replacement_prepare(path, job->replacement)) {
        job->outcome = SAVE_REFUSED;
        if (report_now) {
            save_job_report(*job);
            save_job_give_back(std::move(job));
        } else {
            std::lock_guard<std::mutex> hold(save_worker.lock);
            save_worker.ended.push_back(std::move(job));
        }
        return SAVE_GAME_FAILED;
    }
    // The game stops only for this copy; the packing and the disk are the worker's.
    write_begin();
    rows_copy(job->image);
    write_end();
    // The worker packs as the scratch buffer would, so the file is the same as one written here.
    job->packing_size = scratch_buffer ? std::min(scratch_buffer_size, CHUNK_MAX_LENGTH) : 0;
    const std::string replaced = save_job_hand_over(std::move(job));
    if (!replaced.empty())
        log_writef("OK :Saved game %s, not yet begun, gives way to a newer one", replaced.c_str());
    return SAVE_GAME_OK;
}
} // namespace

bool (*save_game_write_interrupt)() = nullptr;

bool save_game_write_to(FILE *file)
{
    write_begin();
    const uint8_t *rows[SAVE_CHUNK_COUNT];
    for (int32_t row = 0; row < SAVE_CHUNK_COUNT; row++)
        rows[row] = row_data(row);
    const bool ok = rows_write(file, rows, scratch_buffer, scratch_buffer_size);
    write_end();
    return ok;
}

int32_t save_game_write_start(const char *path, void (*written)(const char *path))
{
    // A player's own save waits for those before it, so that it is the one its dialog reports.
    save_game_write_finish();
    return save_start(path, written, true);
}

int32_t save_game_autosave_start(const char *path)
{
    // The month's end never waits for a save still being written: a worker on a loaded machine takes a
    // second and more, and the game would stand still that long.
    return save_start(path, nullptr, false);
}

int32_t save_game_write_finish()
{
    {
        std::unique_lock<std::mutex> hold(save_worker.lock);
        save_worker.changed.wait(hold, [] { return !save_worker.waiting && !save_worker.writing; });
    }
    return save_jobs_report_ended();
}

void save_game_write_poll()
{
    save_jobs_report_ended();
}

int32_t save_game_write(const char *path)
{
    if (save_game_write_start(path) != SAVE_GAME_OK)
        return SAVE_GAME_FAILED;
    return save_game_write_finish();
}

// ---- reading ------------------------------------------------------------------------------------------

namespace
{
// The rows that make a game: the figure records, the city records, the current city, the building records,
// the random registers and the scenario record.
constexpr std::initializer_list<int32_t> GAME_ROWS = {21, 28, 31, 32, 41, 42, 75};

// Reads every chunk into the image; false at the first that cannot be read. *shown: the refusal has shown
// its message box already (the version checks show their own).
bool read_rows(FILE *file, SaveGameImage &image, bool *shown)
{
    for (int32_t row = 0; row < SAVE_CHUNK_COUNT; row++) {
        if (!save_chunk_read(file, save_chunk_table, row, row_converters(row), image.state,
                             image.rows[row].data()))
            return false;
        if (row == 4) {
            image.state.version = read_i32(image.rows[4]);
            if (chunk_file_version_too_new(image.state)) {
                *shown = true;
                return false;
            }
            if (image.state.version < SAVE_OLDEST_READABLE_VERSION) {
                log_writef(
                    "ERR:%s is a saved game of version %d; games saved before version %d cannot be read",
                    image.state.file_name, image.state.version, SAVE_OLDEST_READABLE_VERSION);
                message_refused();
                *shown = true;
                return false;
            }
        } else if (row == 5) {
            image.state.stored_count = read_i32(image.rows[5]);
        } else if (row == 6) {
            std::memcpy(image.state.stored_table, image.rows[6].data(), sizeof image.state.stored_table);
            if (!chunk_file_table_readable(image.state, save_chunk_table, SAVE_CHUNK_COUNT, GAME_ROWS))
                return false;
        }
    }
    return true;
}
} // namespace

namespace
{
template <typename T> T stored(const SaveGameImage &image, int32_t row, size_t at = 0)
{
    T value;
    std::memcpy(&value, image.rows[row].data() + at, sizeof value);
    return value;
}

// The stored grid cells of the row (228 x 228 ids of i16) that name a record the list row does not hold in
// use: an id outside 1..records - 1, or a record whose state byte is 0.
int32_t grid_ids_unused(const SaveGameImage &image, int32_t grid_row, int32_t list_row, size_t record_size,
                        int32_t records, size_t state_at)
{
    int32_t unused = 0;
    for (int32_t offset = 0; offset < MAP_GRID_CELLS; offset++) {
        const int16_t id = stored<int16_t>(image, grid_row, static_cast<size_t>(offset) * sizeof id);
        if (id == 0)
            continue;
        unused += id < 0 || id >= records ||
                  stored<uint8_t>(image, list_row, static_cast<size_t>(id) * record_size + state_at) == 0;
    }
    return unused;
}

// Whether the grid offset names a cell of the rectangle of the image's map (its size already checked).
bool offset_on_map(const SaveGameImage &image, int32_t offset)
{
    const int32_t width = stored<int32_t>(image, 75, offsetof(ScenarioRecord, map_width));
    const int32_t height = stored<int32_t>(image, 75, offsetof(ScenarioRecord, map_height));
    const int32_t first = MAP_GRID_SIZE * ((MAP_GRID_SIZE - height) / 2) + (MAP_GRID_SIZE - width) / 2;
    const int32_t from_first = offset - first;
    return from_first >= 0 && from_first % MAP_GRID_SIZE < width && from_first / MAP_GRID_SIZE < height;
}

// Whether a read image is a game this program could have written; false, with an "ERR:" log line naming
// what it lacks, otherwise. Every chunk read whole proves only that the file is whole: chunks of zeros
// (packed streams that unpack to zeros, or raw ones) read as well, and the load's repairs would make a
// running game out of them.
bool image_is_a_game(const SaveGameImage &image)
{
    const char *name = image.state.file_name;
    const ChunkFileMap map{image.rows[75].data(), image.rows[10].data(), image.rows[7].data(),
                           stored<uint32_t>(image, 41), stored<uint32_t>(image, 42)};
    if (!chunk_file_map_sound(image.state, map))
        return false;
    // Hollow cities: every game is played in the player's city record, which its start marks as the
    // player's and gives the entry and exit tiles of the map; zeroed city records would load as a city of
    // nothing.
    const int32_t city_index = stored<int32_t>(image, 31);
    const size_t player = CITY_PLAYER * sizeof(CityRecord);
    const bool marked = stored<uint8_t>(image, 28, player + offsetof(CityRecord, player_city)) != 0;
    const int32_t entry = stored<int32_t>(image, 28, player + offsetof(CityRecord, entry_offset));
    const int32_t exit = stored<int32_t>(image, 28, player + offsetof(CityRecord, exit_offset));
    if (city_index != CITY_PLAYER || !marked || !offset_on_map(image, entry) || !offset_on_map(image, exit)) {
        log_writef("ERR:%s holds no player's city (current city %d, marked %d, entry %d, exit %d)", name,
                   city_index, marked ? 1 : 0, entry, exit);
        return false;
    }
    // Records whose grids disagree: the figure lists of the tiles and the building footprints name records
    // in use in every game; zeroed figures or buildings under their grids would load as a city without
    // them, the grids' names quietly dropped.
    const int32_t figures =
        grid_ids_unused(image, 12, 21, sizeof(Figure), MAX_FIGURES, offsetof(Figure, state));
    const int32_t buildings =
        grid_ids_unused(image, 9, 32, sizeof(Building), MAX_BUILDINGS, offsetof(Building, state));
    if (figures > 0 || buildings > 0) {
        log_writef("ERR:%s: %d tiles name figures and %d tiles buildings that its records do not hold", name,
                   figures, buildings);
        return false;
    }
    return save_game_values_reachable(image);
}
} // namespace

bool save_game_image_is_a_game(const SaveGameImage &image)
{
    return image_is_a_game(image);
}

bool save_game_read(FILE *file, SaveGameImage &image, const char *name)
{
    bool shown = false;
    return save_game_read_shown(file, image, name, &shown);
}

bool save_game_decode(FILE *file, SaveGameImage &image, const char *name, bool *shown)
{
    image.state = ChunkFileState{};
    image.state.file_name = name ? name : "saved game";
    for (int32_t row = 0; row < SAVE_CHUNK_COUNT; row++)
        image.rows[row].assign(row_length(row), 0);
    if (!file)
        return false;
    return read_rows(file, image, shown);
}

bool save_game_read_shown(FILE *file, SaveGameImage &image, const char *name, bool *shown)
{
    return save_game_decode(file, image, name, shown) && image_is_a_game(image);
}

// ---- version upgrades ---------------------------------------------------------------------------------

namespace
{
void set_byte(void *record, size_t offset, uint8_t value)
{
    static_cast<uint8_t *>(record)[offset] = value;
}

uint8_t get_byte(const void *record, size_t offset)
{
    return static_cast<const uint8_t *>(record)[offset];
}

bool figure_alive_not_dying(const Figure &f)
{
    return f.state == FIGURE_STATE_ALIVE && f.action_state != FIGURE_ACTION_DYING;
}

void upgrade_flood_defaults()
{
    flood_state_init(flood_state);
}

void upgrade_flood_target()
{
    flood_state_target_from_forecast(flood_state);
}

void upgrade_repair_queues()
{
    for (int32_t q = 0; q < REPAIR_QUEUE_COUNT; q++)
        repair_queue_load(&repair_queues[q], &staging.repair_queues[q]);
}

void upgrade_figure_orders()
{
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        figure_array[id].order_mark = 0;
        figure_array[id].order_target = -1;
    }
}

void upgrade_service_visits()
{
    std::memset(service_visit_grid, 0, sizeof service_visit_grid);
}

void upgrade_message_types()
{
    for (CityMessage &m : city_message_array) {
        if (m.type == 0)
            break;
        m.type = static_cast<int16_t>(city_message_type_upgrade(m.type));
    }
}

void upgrade_start_mode()
{
    mission_start_mode = 0;
}

void upgrade_city_difficulty()
{
    city_current().difficulty = settings_record.difficulty;
}

void upgrade_obelisk_jobs()
{
    if (const int32_t obelisk = obelisk_find_unfinished())
        obelisk_jobs_reset(obelisk);
}

void upgrade_warship_guard()
{
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        Figure &f = figure_array[id];
        if (f.type == FIG_WARSHIP && figure_alive_not_dying(f)) {
            f.guard_x = f.tile_x;
            f.guard_y = f.tile_y;
        }
    }
}

void upgrade_event_reasons()
{
    for (ScenarioEvent &e : scenario_event_list.events)
        std::memset(e.reason_mode, 6, sizeof e.reason_mode);
}

// Byte offsets of the completion marks that version 146 began to keep.
constexpr size_t MARK_PYRAMID = 128;
constexpr size_t MARK_SUN_TEMPLE = 104;
constexpr size_t MARK_MAUSOLEUM = 116;
constexpr size_t MARK_FORMATION = 104;

void upgrade_monument_marks()
{
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE)
            continue;
        const bool main_part = b.subtype == 0;
        if ((b.type == BUILD_PYRAMID && main_part) || b.type == BUILD_OBELISK3x3 ||
            b.type == BUILD_OBELISK5x5)
            set_byte(&b, MARK_PYRAMID, 0);
        else if (b.type == BUILD_SPHINX)
            city_current().sphinx_completion_mark = 0;
        else if (b.type == BUILD_SUN_TEMPLE && main_part)
            set_byte(&b, MARK_SUN_TEMPLE, 0);
        else if (b.type == BUILD_MAUSOLEUM && main_part)
            set_byte(&b, MARK_MAUSOLEUM, 0);
    }
    for (int32_t id = 1; id < MAX_FORMATIONS; id++)
        set_byte(&formation_array[id], MARK_FORMATION, 0);
}

void upgrade_flood_effective()
{
    flood_state.effective_quality = flood_state.quality;
}

bool is_transport_type(int32_t type)
{
    return type == FIG_TRANSPORT || type == FIG_ENEMY_TRANSPORT || type == FIG_EGYPT_TRANSPORT;
}

// A transport's byte 304: it carries a formation (named by its byte 146).
constexpr size_t TRANSPORT_LOADED = 304;

void upgrade_formation_transports()
{
    for (int32_t id = 1; id < MAX_FORMATIONS; id++) {
        Formation &m = formation_array[id];
        const int32_t t = m.transport_figure;
        if (t <= 0 || t >= MAX_FIGURES || !is_transport_type(figure_array[t].type))
            m.transport_figure = 0;
    }
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        const Figure &f = figure_array[id];
        if (f.type == FIG_TRANSPORT && figure_alive_not_dying(f) && get_byte(&f, TRANSPORT_LOADED) &&
            f.carried_formation > 0 && f.carried_formation < MAX_FORMATIONS)
            formation_array[f.carried_formation].transport_figure = id;
    }
}

// The queue index byte moved from 0xc1 (the storage record's place) to the ferry and repair bytes.
constexpr size_t OLD_QUEUE_BYTE = 193;
constexpr size_t FERRY_QUEUE_BYTE = 202;
constexpr size_t REPAIR_QUEUE_BYTE = 203;

void upgrade_queue_bytes()
{
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        Building &b = g_buildings[id];
        const uint8_t queue = get_byte(&b, OLD_QUEUE_BYTE);
        switch (b.type) {
        case BUILD_SHIPYARD:
            set_byte(&b, REPAIR_QUEUE_BYTE, queue);
            set_byte(&b, OLD_QUEUE_BYTE, 0);
            set_byte(&b, FERRY_QUEUE_BYTE, 0);
            break;
        case BUILD_FERRY:
            set_byte(&b, FERRY_QUEUE_BYTE, queue);
            set_byte(&b, OLD_QUEUE_BYTE, 0);
            set_byte(&b, REPAIR_QUEUE_BYTE, 0);
            break;
        case BUILD_MARKET:
        case BUILD_GRANARY:
        case BUILD_WAREHOUSE:
        case BUILD_MARKET2:
        case BUILD_GRANARY2:
        case BUILD_WAREHOUSE2:
            set_byte(&b, FERRY_QUEUE_BYTE, 0);
            set_byte(&b, REPAIR_QUEUE_BYTE, 0);
            break;
        default:
            set_byte(&b, OLD_QUEUE_BYTE, 0);
            set_byte(&b, FERRY_QUEUE_BYTE, 0);
            set_byte(&b, REPAIR_QUEUE_BYTE, 0);
            break;
        }
    }
}

void upgrade_city_v150_fields()
{
    CityRecord &city = city_current();
    city.v150_i32_0x298c = 0;
    city.v150_i32_0x2990 = 0;
    city.v150_u8_0x2994 = 0;
    std::memset(city.v150_u8_0x2995, 0, sizeof city.v150_u8_0x2995);
}

// Tiles of records the building check freed name no building any more: a game saved from this one would
// be refused for them (a sound file has none, and loads unchanged).
void building_grid_drop_free()
{
    int32_t dropped = 0;
    for (int16_t &id : building_grid)
        if (id != 0 && (id < 0 || id >= MAX_BUILDINGS || g_buildings[id].state == BUILDING_STATE_FREE)) {
            id = 0;
            dropped++;
        }
    if (dropped)
        log_write("ERR:building grid tiles naming no building cleared: ", nullptr, dropped + 1);
}

struct VersionUpgrade {
    int32_t below; // runs for files of an older version; INT32_MAX: always
    void (*step)();
};

// In this order; files older than SAVE_OLDEST_READABLE_VERSION are refused, so the steps they would need
// are not here.
constexpr VersionUpgrade version_upgrades[] = {
    {125, upgrade_flood_defaults},
    {132, upgrade_flood_target},
    {INT32_MAX, upgrade_repair_queues},
    {127, upgrade_figure_orders},
    {128, upgrade_service_visits},
    {129, upgrade_message_types},
    {INT32_MAX, figure_phrase_groups_after_load},
    {INT32_MAX, native_huts_link_after_load},
    {133, upgrade_start_mode},
    {134, upgrade_city_difficulty},
    {136, upgrade_obelisk_jobs},
    {139, upgrade_warship_guard},
    {143, view_bookmarks_clear},
    {144, upgrade_event_reasons},
    {146, upgrade_monument_marks},
    {147, upgrade_flood_effective},
    {148, upgrade_formation_transports},
    {149, upgrade_queue_bytes},
    {150, upgrade_city_v150_fields},
};
} // namespace

void save_game_image_apply(SaveGameImage &image)
{
    chunk_file_version = image.state.version;
    trade_routes_release_paths();
    for (int32_t row = 0; row < SAVE_CHUNK_COUNT; row++)
        std::memcpy(row_data(row), image.rows[row].data(), row_length(row));
    terrain_shape_changed();
    staging_take();
    trade_routes_rebuild_all();
    for (const VersionUpgrade &u : version_upgrades)
        if (image.state.version < u.below)
            u.step();
    worker_animations_restore_path_kinds();
    // Every index the file holds is checked against its table before anything follows it, and every tile
    // against the file's own map: the map of the game before may be of another size, or none at all.
    map_geometry_from_scenario();
    building_array_validate();
    building_grid_drop_free();
    figure_array_validate();
}

bool save_chunks_read(FILE *file)
{
    SaveGameImage image;
    if (!save_game_read(file, image))
        return false;
    save_game_image_apply(image);
    return true;
}

void save_game_snapshot(SaveGameImage &image)
{
    // As in a file, the edge markers' rock is left out: a snapshot put back later gets them placed anew.
    map_edge_markers_save_begin();
    staging_fill();
    image.state = ChunkFileState{};
    rows_copy(image);
    map_edge_markers_save_end();
}

void save_game_snapshot_restore(const SaveGameImage &image)
{
    trade_routes_release_paths();
    for (int32_t row = 0; row < SAVE_CHUNK_COUNT; row++)
        if (image.rows[row].size() == row_length(row))
            std::memcpy(row_data(row), image.rows[row].data(), row_length(row));
    terrain_shape_changed();
    staging_take();
    upgrade_repair_queues();
    trade_routes_rebuild_all();
}

// ---- loading and removing ------------------------------------------------------------------------------

namespace
{
// Everything the chunks do not hold, once they are in the live arrays.
void rebuild_after_chunks()
{
    save_game_rebuild_derived();
    storage_records_rebind();
    ferry_queues_rebind();
    shipyard_repair_queues_rebind();
    std::snprintf(city_player_names[CITY_PLAYER], CITY_PLAYER_NAME_SIZE, "%s", settings_record.player_name);
}
} // namespace

int32_t save_game_load(const char *path)
{
    save_game_write_finish();
    data_dir_restore();
    FILE *file = file_open(path, "rb");
    if (!file) {
        log_writef("ERR:Saved game %s could not be opened", path);
        message_refused();
        return SAVE_GAME_FAILED;
    }
    SaveGameImage image;
    bool shown = false;
    const bool read = save_game_decode(file, image, path, &shown);
    std::fclose(file);
    if (!read) {
        log_writef("ERR:Saved game %s could not be read; the running game is kept", path);
        // Silent refusals: a file cut short, with bad counts or a hollow table is refused as the versions
        // this program cannot read are, with the same box, so the player learns why nothing was loaded.
        if (!shown)
            message_refused();
        return SAVE_GAME_FAILED;
    }
    return save_game_load_image(image);
}

int32_t save_game_load_image(SaveGameImage &image)
{
    if (!image_is_a_game(image)) {
        log_writef("ERR:Saved game %s could not be read; the running game is kept", image.state.file_name);
        message_refused();
        return SAVE_GAME_FAILED;
    }
    flood_state_init(flood_state);
    map_grids_clear_all();
    save_game_image_apply(image);
    rebuild_after_chunks();
    return SAVE_GAME_OK;
}

void save_game_snapshot_resume(const SaveGameImage &image)
{
    flood_state_init(flood_state);
    map_grids_clear_all();
    save_game_snapshot_restore(image);
    rebuild_after_chunks();
}

int32_t save_game_delete(const char *path)
{
    save_game_write_finish();
    data_dir_restore();
    // A saved game is a plain file: a folder (or a FIFO, a socket) standing at the name is no game of the
    // player's to delete. It stays, and the player is told, as for any delete that fails; a folder was
    // left without a word.
    FileWriteFailure failure;
    bool removed = false;
    if (file_exists(path)) {
        removed = file_remove(path, &failure);
    } else {
        failure.fault = file_name_taken(path) ? PLAT_WRITE_NOT_FILE : PLAT_WRITE_MISSING;
        if (!file_host_path(path, failure.part, sizeof failure.part))
            std::snprintf(failure.part, sizeof failure.part, "%s", path ? path : "");
    }
    if (!removed) {
        const std::string why = file_write_failure_text(failure);
        log_writef("ERR:Saved game %s could not be removed: %s", path, why.c_str());
        message_box_run("Game not deleted", ("The game was not deleted: " + why + ".").c_str(), 0);
        return SAVE_GAME_FAILED;
    }
    const std::string pattern = std::string(player_save_dir_path()) + "\\*.sav";
    file_list.fill(pattern.c_str(), false);
    return SAVE_GAME_OK;
}
