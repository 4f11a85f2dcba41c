// The small file layer: whole-file and positioned reads and writes, sizes, existence tests, the
// three-letter extension routines and the fallback to the alternative data root.
//
// Names are in the program's own form ("555\\Pic.555", any letter case); every name is turned into a
// host path by plat_path_resolve, a player's part in its own case only (core/file_guard.h). A name that
// begins with a drive letter and ":\\" ("D:\\data\\x.kx3") names a folder only when the environment
// variable MERVASK_DRIVE_<letter> (MERVASK_DRIVE_D=/mnt/cd) is set; otherwise it names nothing.
#pragma once

#include "platform/platform_files.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

constexpr size_t START_FOLDER_SIZE = 1024;

// The working folder at window creation; the alternative data folder always returns here.
extern char start_folder[START_FOLDER_SIZE];
// The alternative data drive of the settings followed by ":\\" ("D:\\"), NUL-terminated.
extern char alt_root_prefix[4];
// The extension taken by the extension routines: up to three characters, NUL-terminated.
extern char remembered_extension[4];

// Remembers the current folder as the start folder (window creation).
void start_folder_take();
// Sets the alternative data drive letter (from the settings; 'D' by default).
void alt_root_set_drive(char letter);
// Turns a program name into a host path; false when it names a drive that is not mapped or out is short.
bool file_host_path(const char *name, char *out, size_t out_size);
// Opens a program name for reading; nullptr when it cannot be opened, names no folder, or leads to
// anything but a plain file (plat_file_open_read: a FIFO, a folder, a socket or a device is missing to
// every reader, and no open waits). A mode that writes is refused: writes go through the calls below,
// which never follow a link.
FILE *file_open(const char *name, const char *mode);

// The whole file into the buffer: 1 read, 0 missing, unreadable or larger than capacity.
int file_read_all(const char *name, void *buffer, int32_t capacity);
// The file from the offset to its end, trying alt_root_prefix + name when the name does not open:
// 1 read, 0 missing or when the rest does not fit the capacity.
int file_read_from_offset(const char *name, void *buffer, int32_t capacity, int32_t offset);
// count bytes at the offset with the full fallback chain: the name, alt_root_prefix + name, "555\\" + name
// for ".555" files, then the alternative data folder. Result: bytes read (0 when nothing).
int32_t file_read_at(const char *name, void *buffer, int32_t count, int32_t offset);
// Bytes in the file, 0 when it cannot be opened; INT32_MAX for a file longer than that (no reader takes
// one so long: each refuses it for its size, unread).
int32_t file_size(const char *name);
// Bytes from the offset to the end (also under the alternative root), 0 when missing or shorter; at most
// INT32_MAX, as file_size.
int32_t file_size_from_offset(const char *name, int32_t offset);

// The bytes of a file from the offset to its end, found as file_read_from_offset finds it (the name, then
// under the alternative root), read into a block of their own (a file is never mapped: one that shrank
// underneath would end the program with a signal at the first read past its new end). The file's size is
// measured before anything is read or allocated: more than most bytes from the offset on is refused from
// the size alone. data is null, and size 0, when the file is missing, empty from the offset on, longer than
// most, or ends before its measured size while it is read (changed underneath); status says which. Give it
// back with file_view_release.
enum FileViewStatus : int32_t {
    FILE_VIEW_READ = 0,
    FILE_VIEW_MISSING = 1,   // no plain file at the name, or nothing from the offset on
    FILE_VIEW_TOO_LARGE = 2, // longer than most from the offset on (found_size tells how long)
    FILE_VIEW_SHORT = 3,     // the file held fewer bytes than its size said when it was read
};
struct FileView {
    const uint8_t *data = nullptr;
    int32_t size = 0;
    FileViewStatus status = FILE_VIEW_MISSING;
    // Bytes from the offset to the end as measured at the open (also when refused for it).
    int64_t found_size = 0;
    uint8_t *block = nullptr;
};
FileView file_view_from_offset(const char *name, int32_t offset, int64_t most = INT32_MAX);
void file_view_release(FileView &view);
// Opens the name for reading as file_view_from_offset finds it, and measures it: the open file with its
// size in *size (as it was at the open; the file may shrink or grow after it), or null. Readers that take
// a file a piece at a time check its size against what their format holds before they read.
FILE *file_open_measured(const char *name, int64_t *size);
// Tests: called with the name once a file of file_view_from_offset or file_open_measured is open and
// measured, before any of its bytes are read (to change the file underneath the reader).
extern void (*file_measured_hook)(const char *name);

// Every write of the file layer follows one rule: no write goes through a link. A file is replaced through
// a new temporary file made in its folder and renamed over it; an append takes a plain file with no other
// name only. Under the data folder (the working folder, where every name of the game lies) no folder on the
// way may be a link either: the folder is opened part by part without following one and held open until
// the file is in place. A name that leads outside through a link is refused, never written through.
//
// Why a write failed, for the caller's log line or box.
using FileWriteFailure = PlatWriteFailure;
// The failure in words: "the disk is full", "save/Nebet is a link".
std::string file_write_failure_text(const FileWriteFailure &failure);
// The failure of the last write of this thread that failed.
const FileWriteFailure &file_write_last_failure();

// A file written beside the one it replaces (a new "<host path>.<hex digits>.tmp", never through a link) and
// renamed over it once whole and on the disk: a failure or a kill part-way leaves the old file as it was.
struct FileReplacement {
    FILE *file = nullptr;
    PlatReplacement plat;
    // The name as the program gave it, for log lines.
    std::string name;
    FileWriteFailure failure;
};
// Checks the folders of the name and holds its folder open; nothing is made yet. False, with the failure,
// when the name resolves to nothing or a folder on the way is missing, a link or not a folder.
bool file_replacement_prepare(const char *name, FileReplacement &replacement);
// Makes the temporary file in the held folder for writing, first removing the temporary files that writes
// cut short left there (those of names matching stale_pattern, as plat_list_folder's patterns; none when
// null). False, with the failure, when it cannot be made.
bool file_replacement_create(FileReplacement &replacement, const char *stale_pattern);
// Both: the name's folder checked and the temporary file made, the name's own stale ones removed first.
bool file_replacement_open(const char *name, FileReplacement &replacement);
// Flushes and syncs the temporary file, closes it and renames it over the file in the held folder. False,
// with the failure, the temporary file removed and the old file untouched, when a write failed on the way
// or any of these steps fails.
bool file_replacement_commit(FileReplacement &replacement);
// Closes and removes the temporary file; the old file stays. A write that failed on the way is kept as the
// failure.
void file_replacement_abandon(FileReplacement &replacement);
// Closes the temporary file and leaves it, as a kill part-way would (tests).
void file_replacement_drop(FileReplacement &replacement);

// Creates or replaces the file with the block (written to a temporary file and renamed): 1/0.
int file_write_all(const char *name, const void *data, int32_t count);
// Writes the block at the offset, keeping the rest of the file (zero-filled up to the offset when the
// file was shorter); the new file replaces the old by rename. Result: bytes written, 0 on failure.
int32_t file_write_at(const char *name, const void *data, int32_t count, int32_t offset);
// Appends the block at the end of the file, creating it; bytes already there are never rewritten.
// Result: bytes written, 0 on failure.
int32_t file_append(const char *name, const void *data, int32_t count);
// Each of the three logs an "ERR:" line with the name and the failure when it fails. The log itself writes
// through these two, whose failures are not logged (a line about the log could not be written either).
int file_write_all_unreported(const char *name, const void *data, int32_t count);
int32_t file_append_unreported(const char *name, const void *data, int32_t count);

// Whether new files can be made in the working folder (the data folder); the failure when not.
bool file_data_folder_writable(FileWriteFailure *failure);

// Whether the name opens, else whether it opens in the alternative data folder.
bool file_exists(const char *name);
// Goes back to the start folder, then tests whether the name opens there.
bool file_exists_local(const char *name);

// Remembers up to three characters after the first '.' (nothing after a missing '.').
void path_remember_extension(const char *path);
// Writes the remembered extension after the first '.' and ends the string there; nothing when there is
// no '.' or the buffer of path_size bytes cannot hold the result.
void path_replace_extension(char *path, size_t path_size);
// Remembers the given extension, then replaces as above.
void path_set_extension(char *path, size_t path_size, const char *extension);
// Appends '.' and the remembered extension when the buffer can hold them.
void path_append_extension(char *path, size_t path_size);
// Cuts the path at its first '.': returns '.' when it did, 0 when there was none.
char path_strip_extension(char *path);

// For ".WAV", ".SMK" and ".555" names only: makes the alternative data root the working folder.
// 1 when the working folder was changed, 0 otherwise.
int data_dir_enter_alternate(const char *path);
// Goes back to the start folder; a failure is logged.
void data_dir_restore();
