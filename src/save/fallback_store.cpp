/*
 * Plays on memory until the progress file opens, then hands every call to it. While disk_ is null,
 * reads come from the memory store and each change is also noted in setThisRun_. A write outside a
 * batch, an outermost commit or a flush calls TryDisk, which replays those notes into the file's
 * store. Once disk_ is set it stays set, and the memory copy is no longer read.
 */
#include "save/fallback_store.h"

#include <algorithm>

#include "engine/log.h"

namespace save {

std::int32_t MergedValue(std::string_view key, std::int32_t onFile, std::int32_t thisRun) {
    // The player's choices: what the file says was chosen in a run that
    // saw it; this run chose blind.
    static constexpr std::string_view kChoices[] = {
        "Language",    "Sound",         "Fx", "IsAutoMatch", "IsControllerPoint",
        "IsShowHintBlackImage", "ShowAnswer", "DesktopReduceMotion", "DesktopHighContrast",
        "DesktopPauseInBackground"};
    for (std::string_view choice : kChoices)
        if (key == choice) return onFile;
    // Flags are 1 or 0, so one set on either side survives; a level of 12 on file beats 7 from
    // this run.
    return std::max(onFile, thisRun);
}

FallbackStore::~FallbackStore() {
    // A batch still open would make Flush refuse its last try.
    batchDepth_ = 0;
    if (!setThisRun_.empty() && !Flush() && !disk_)
        engine::Log::Error("progress store: closing with " + std::to_string(setThisRun_.size()) +
                           " values that could not be saved; they are lost");
}

void FallbackStore::Load(std::string_view key, std::int32_t value) {
    // Goes past this class's own SetInt, so the value is not noted as a change and is not written
    // back over the file later.
    MemoryKeyValueStore::SetInt(key, value);
}

std::int32_t FallbackStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return disk_ ? disk_->GetInt(key, defaultValue) : MemoryKeyValueStore::GetInt(key, defaultValue);
}

bool FallbackStore::HasKey(std::string_view key) const {
    return disk_ ? disk_->HasKey(key) : MemoryKeyValueStore::HasKey(key);
}

std::vector<std::pair<std::string, std::int32_t>> FallbackStore::Entries() const {
    return disk_ ? disk_->Entries() : MemoryKeyValueStore::Entries();
}

bool FallbackStore::SetInt(std::string_view key, std::int32_t value) {
    if (disk_) return disk_->SetInt(key, value);
    MemoryKeyValueStore::SetInt(key, value);
    setThisRun_.insert_or_assign(std::string(key), value);
    // True means the value reached the file; inside a batch it is false although the value is held
    // in memory.
    return batchDepth_ == 0 && TryDisk();
}

bool FallbackStore::RemoveKey(std::string_view key) {
    if (disk_) return disk_->RemoveKey(key);
    MemoryKeyValueStore::RemoveKey(key);
    // The empty entry remembers the removal, so that TryDisk also removes the key from the file.
    setThisRun_.insert_or_assign(std::string(key), std::nullopt);
    return batchDepth_ == 0 && TryDisk();
}

void FallbackStore::BeginBatch() {
    if (disk_) return disk_->BeginBatch();
    // TryDisk waits for depth 0, so disk_ cannot take over halfway and a batch begun in memory is
    // also ended there.
    ++batchDepth_;
}

bool FallbackStore::CommitBatch() {
    if (disk_) return disk_->CommitBatch();
    if (batchDepth_ > 0 && --batchDepth_ > 0) return true;
    return TryDisk();
}

bool FallbackStore::Flush() {
    if (disk_) return disk_->Flush();
    return batchDepth_ == 0 && TryDisk();
}

bool FallbackStore::CannotSave() const {
    return disk_ ? disk_->CannotSave() : true;
}

bool FallbackStore::TryDisk() {
    if (!reopen_) return false;
    disk_ = reopen_();
    if (!disk_) return false;
    // The file as it is now, with this run's values over it (or merged with
    // them, when this run never saw it), in one batch.
    disk_->BeginBatch();
    for (const auto& [key, value] : setThisRun_) {
        if (!value) {
            disk_->RemoveKey(key);
            continue;
        }
        // Without HasKey, a key the file lacks could not be told from a stored value.
        disk_->SetInt(key, merge_ && disk_->HasKey(key)
                               ? MergedValue(key, disk_->GetInt(key, *value), *value)
                               : *value);
    }
    const bool saved = disk_->CommitBatch();
    engine::Log::Info("progress store: " + disk_->path() + " can be written again; " +
                      std::to_string(setThisRun_.size()) + " values of this run " +
                      (merge_ ? "merged with its progress, the further of each kept, and " : "") +
                      (saved ? "saved" : "kept until it takes them"));
    // Cleared even when the commit failed, since later calls go to disk_ and the notes are not
    // replayed again.
    setThisRun_.clear();
    return saved;
}

}  // namespace save
