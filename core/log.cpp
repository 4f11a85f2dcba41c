// The running log "status.txt": the first line of a run starts the file with the date, every later line
// is appended with the time of day.
#include "core/log.h"

#include "core/file_io.h"
#include "core/log_hold.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

int32_t log_started = 0;

namespace
{

constexpr const char *LOG_FILE_NAME = "status.txt";
// Message, detail and number each keep at most this many characters of a line.
constexpr size_t LOG_FIELD_MAX = 100;

LogTimeSource log_time_source = nullptr;

// The 26 characters of the C library's asctime text: "Www Mmm dd hh:mm:ss yyyy\n" and a NUL.
char log_timestamp[26];
// The text of the last number written; kept between lines like the shared number text.
char log_number_text[24];

void log_time_local(std::tm *out)
{
    std::time_t now = std::time(nullptr);
    const std::tm *local = std::localtime(&now);
    if (local)
        *out = *local;
    else
        *out = std::tm{};
}

int clamp_field(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

// Builds the asctime text from fields kept in range, so a bad clock never writes past the 26 bytes.
void log_timestamp_refresh()
{
    static const char *const weekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char *const months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm t{};
    (log_time_source ? log_time_source : log_time_local)(&t);
    std::snprintf(log_timestamp, sizeof(log_timestamp), "%s %s%3d %.2d:%.2d:%.2d %4d\n",
                  weekdays[clamp_field(t.tm_wday, 0, 6)], months[clamp_field(t.tm_mon, 0, 11)],
                  clamp_field(t.tm_mday, 1, 31), clamp_field(t.tm_hour, 0, 23), clamp_field(t.tm_min, 0, 59),
                  clamp_field(t.tm_sec, 0, 60), clamp_field(t.tm_year + 1900, 0, 9999));
}

void append_field(std::string &line, const char *text)
{
    line.append(text, strnlen(text, LOG_FIELD_MAX));
}

} // namespace

void log_set_time_source(LogTimeSource source)
{
    log_time_source = source;
}

void log_write(const char *message, const char *detail, int32_t number)
{
    if (log_line_held(message, detail, number))
        return;
    log_timestamp_refresh();
    if (number != 0) {
        // A negative value plus one still names that value; widening keeps INT32_MIN - 1 defined.
        std::snprintf(log_number_text, sizeof(log_number_text), "%lld", static_cast<long long>(number) - 1);
    }
    if (!message)
        message = "";

    std::string line;
    bool written;
    if (log_started == 0) {
        // The first line of a run carries the date (weekday, month, day) and no time, detail or number.
        append_field(line, message);
        line.append(log_timestamp, 10);
        line += "\r\n";
        line.append(60, '-');
        line += "\r\n";
        written =
            file_write_all_unreported(LOG_FILE_NAME, line.data(), static_cast<int32_t>(line.size())) == 1;
    } else {
        line.append(log_timestamp + 10, 10);
        line += "  ";
        append_field(line, message);
        if (detail) {
            append_field(line, detail);
            line += "  ";
        }
        if (number != 0) {
            append_field(line, log_number_text);
            line += "  ";
        }
        line += "\r\n";
        written = file_append_unreported(LOG_FILE_NAME, line.data(), static_cast<int32_t>(line.size())) ==
                  static_cast<int32_t>(line.size());
        // A link planted at the log's name is never appended through; the next line starts the file again
        // in its place (a new file, which never follows the link), or every later line of the run would
        // be lost.
        if (!written && file_write_last_failure().fault == PLAT_WRITE_LINK)
            log_started = 0;
    }
    // A line that could not be written is dropped; the next one then starts the file again.
    if (written)
        log_started = 1;
}

void log_writef(const char *format, ...)
{
    char message[LOG_FIELD_MAX + 1];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof(message), format, args);
    va_end(args);
    log_write(message, nullptr, 0);
}
