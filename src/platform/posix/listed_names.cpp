// A directory's listing read into name blocks, its candidates stat'ed on the workers.
#include "listed_names.h"

#include "platform/dir_entry.h"

#include "short_names.h"
#include "stat_workers.h"

#include <cstring>
#include <sys/stat.h>

namespace {

// The archive bit of a file starts set: complete_entry reads it for the kept
// files. A directory is kept with its attribute, and delivered when asked for.
FoundFile stat_file(int directory_fd, const char* name, FileSize* size)
{
    FoundFile found = {};
    struct stat st;
    if (fstatat(directory_fd, name, &st, 0) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)))
        return found;
    found.attribute = (st.st_mode & S_IWUSR) == 0 ? ATTRIBUTE_READ_ONLY : 0;
    found.attribute |= S_ISDIR(st.st_mode) ? ATTRIBUTE_DIRECTORY : ATTRIBUTE_ARCHIVE;
    if (name[0] == '.')
        found.attribute |= ATTRIBUTE_HIDDEN;
    found.modified = compact_time(st.st_mtim.tv_sec);
    *size = (FileSize)st.st_size;
    found.present = true;
    return found;
}

// Copies one batch's names into a block of their own, with a record for
// each, and stats its candidates. Each part is allocated once, at its size.
std::unique_ptr<NameBlock> block_of_batch(const ListingBatch& batch, const SearchRules& rules, int directory_fd)
{
    std::unique_ptr<NameBlock> block = std::make_unique<NameBlock>();
    block->sequence = batch.sequence;
    std::size_t name_count, name_bytes;
    count_names(batch, &name_count, &name_bytes);
    block->names.reset(new char[name_bytes]);
    block->records.reserve(name_count);
    std::size_t used = 0;
    std::size_t candidates = 0;
    for_each_entry(batch, [&](const struct dirent64* entry) {
        const char* name = entry->d_name;
        std::size_t length = std::strlen(name);
        std::memcpy(block->names.get() + used, name, length + 1);
        bool candidate = candidacy_of(entry, rules) != NO_CANDIDATE;
        block->records.push_back(ListedName{ block_ref(batch.sequence, used), candidate ? 0 : NO_ITEM });
        candidates += candidate;
        used += length + 1;
    });
    block->found.reserve(candidates);
    for (ListedName& record : block->records) {
        if (record.found == NO_ITEM)
            continue;
        record.found = block_ref(batch.sequence, block->found.size());
        FileSize size = 0;
        FoundFile file = stat_file(directory_fd, name_in_block(*block, record.name), &size);
        block->add_found(file, size);
    }
    return block;
}

} // namespace

// A regular file or a link to one (as far as the listing tells), or a
// directory when asked for, not hidden unless asked for, with a name that
// matches or that some DOS name of its can match. A name with CR or LF is
// left out: no DOS name holds them, and no one-line command names such a
// file safely in every shell. The host name is tried first: most names of a
// narrow pattern fail it at their first character, and a match needs no DOS
// name made.
Candidacy candidacy_of(const struct dirent64* entry, const SearchRules& rules)
{
    const char* name = entry->d_name;
    if (name[0] == '.' && (rules.attribute & ATTRIBUTE_HIDDEN) == 0)
        return NO_CANDIDATE;
    bool directory = entry->d_type == DT_DIR && (rules.attribute & ATTRIBUTE_DIRECTORY) != 0;
    if (entry->d_type != DT_REG && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN && !directory)
        return NO_CANDIDATE;
    if (std::strpbrk(name, "\r\n") != nullptr)
        return NO_CANDIDATE;
    if (host_name_matches(rules.pattern, name))
        return HOST_NAME_MATCHES;
    return dos_name_may_match(rules.pattern, name) ? DOS_NAME_MAY_MATCH : NO_CANDIDATE;
}

void count_names(const ListingBatch& batch, std::size_t* names, std::size_t* bytes)
{
    *names = 0;
    *bytes = 0;
    for_each_entry(batch, [&](const struct dirent64* entry) {
        (*names)++;
        *bytes += std::strlen(entry->d_name) + 1;
    });
}

bool read_name_blocks(int directory_fd, const SearchRules& rules, NameBlocks* blocks)
{
    return read_listing_into_blocks(directory_fd, blocks, [&](const ListingBatch& batch, int worker_fd) {
        return block_of_batch(batch, rules, worker_fd);
    });
}
