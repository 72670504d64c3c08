#pragma once

#include <string>
#include <string_view>

class CSkedDoc;

// Where a publication goes and how it gets there whole.
namespace sked {

// The file in a published folder that says it is one: only a folder that
// holds it has its files replaced by the next publication.
inline constexpr std::string_view kPublishMarker = ".sked-publish";

// Why the site may not be published into `folder`, or "" when it may; then
// `target` is the folder to replace, as an absolute path with its links
// followed. Allowed: a folder that does not exist yet, an empty folder, and
// a folder of an earlier publication (its marker and only the files a
// publication writes). Never the school's own folder, one that holds it or
// anything the output guard refuses (the school's backups).
[[nodiscard]] std::string PublishRefusal(const std::string& folder, const CSkedDoc* school, std::string& target);

// A publication put together in a new folder beside its target, so that no
// one ever sees half of it: the target is swapped for it in one rename once
// every file and, last, the marker are on disk. Removed unless placed.
class CPublishFolder {
public:
    // `target` comes from PublishRefusal.
    explicit CPublishFolder(std::string target);
    ~CPublishFolder();
    CPublishFolder(const CPublishFolder&) = delete;
    CPublishFolder& operator=(const CPublishFolder&) = delete;

    // Makes the folder (and the target's parent folders when missing),
    // after removing those that publications into the same target left
    // when they were killed.
    [[nodiscard]] bool Create(std::string& reason);
    // A new file of the publication, by its plain name.
    [[nodiscard]] bool Write(const std::string& name, std::string_view bytes, std::string& reason);
    // Writes the marker, puts everything on disk and takes the target's
    // place; the earlier publication there, if any, is removed by a process
    // of its own, which holds its lock until it is gone. False with
    // `reason`, the target then as it was.
    [[nodiscard]] bool PutInPlace(std::string& reason);

private:
    [[nodiscard]] bool Swap(std::string& reason);

    std::string target;
    std::string path;  // "" until made
    int lockFd = -1;   // holds the folder's lock while it is written
    bool placed = false;
};

}  // namespace sked
