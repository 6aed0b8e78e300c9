/*
 * Checks a publish's title and builds the caption text from title, description and hashtags.
 * Hashtags pass through one cleaning step, whether typed as a single text or held as a list, and
 * are bare words until formattedHashtags adds the "#". The caption uses that formatted list.
 */
#include "domain/publishing/publish_metadata.h"

#include "domain/common/text.h"
#include "domain/common/utf8.h"

namespace orvella {
namespace {

// An entry trimmed and stripped of every leading "#".
std::string_view hashtagWord(std::string_view entry) {
    std::string_view word = trimWhiteSpace(entry);
    // Strips repeated marks, so "##cats" gives "cats" and a lone "#" gives nothing, which the
    // callers drop.
    while (!word.empty() && word.front() == '#') {
        word.remove_prefix(1);
    }
    return word;
}

}  // namespace

std::optional<std::string> PublishMetadata::validate() const {
    const std::string_view trimmedTitle = trimWhiteSpace(title);
    if (trimmedTitle.empty()) {
        return "Add a title before publishing.";
    }
    // Counts UTF-16 units of the trimmed title, so an emoji outside the basic plane counts as two
    // and 51 of them are too long.
    if (utf16Length(trimmedTitle) > kMaxTitleLength) {
        return "Title must be 100 characters or fewer.";
    }
    return std::nullopt;
}

std::vector<std::string> PublishMetadata::hashtagWords() const {
    std::vector<std::string> words;
    for (const std::string& entry : hashtags) {
        const std::string_view word = hashtagWord(entry);
        if (!word.empty()) {
            words.emplace_back(word);
        }
    }
    return words;
}

std::vector<std::string> PublishMetadata::parseHashtags(std::string_view text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        // Each separator ends a piece, so "#a, b" yields "#a", an empty piece and "b"; the empty
        // one is skipped below.
        const std::size_t end = text.find_first_of(" \t\n\v\f\r,", at);
        // When no separator follows, npos as the count takes the rest of the text.
        const std::string_view piece =
            text.substr(at, end == std::string_view::npos ? end : end - at);
        if (const std::string_view word = hashtagWord(piece); !word.empty()) {
            words.emplace_back(word);
        }
        if (end == std::string_view::npos) {
            break;
        }
        at = end + 1;
    }
    return words;
}

std::vector<std::string> PublishMetadata::formattedHashtags() const {
    // Starting from bare words guarantees exactly one "#" per tag, however the entry was written.
    std::vector<std::string> tags = hashtagWords();
    for (std::string& tag : tags) {
        tag.insert(tag.begin(), '#');
    }
    return tags;
}

std::string PublishMetadata::caption() const {
    std::string text(trimWhiteSpace(title));
    const std::string_view trimmedDescription = trimWhiteSpace(description);
    if (!trimmedDescription.empty()) {
        text += '\n';
        text += trimmedDescription;
    }
    const std::vector<std::string> tags = formattedHashtags();
    for (std::size_t i = 0; i < tags.size(); ++i) {
        // The first tag opens a new line and later ones follow after a space, so without tags no
        // line break is left at the end.
        text += i == 0 ? '\n' : ' ';
        text += tags[i];
    }
    return text;
}

}  // namespace orvella
