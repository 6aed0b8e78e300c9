#include "domain/publishing/publish_metadata.h"

#include "domain/common/text.h"
#include "domain/common/utf8.h"

namespace orvella {

std::optional<std::string> PublishMetadata::validate() const {
    const std::string_view trimmedTitle = trimWhiteSpace(title);
    if (trimmedTitle.empty()) {
        return "Add a title before publishing.";
    }
    if (utf16Length(trimmedTitle) > kMaxTitleLength) {
        return "Title must be 100 characters or fewer.";
    }
    return std::nullopt;
}

std::vector<std::string> PublishMetadata::hashtagWords() const {
    std::vector<std::string> words;
    for (const std::string& entry : hashtags) {
        std::string_view word = trimWhiteSpace(entry);
        while (!word.empty() && word.front() == '#') {
            word.remove_prefix(1);
        }
        if (!word.empty()) {
            words.emplace_back(word);
        }
    }
    return words;
}

std::vector<std::string> PublishMetadata::formattedHashtags() const {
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
        text += i == 0 ? '\n' : ' ';
        text += tags[i];
    }
    return text;
}

}  // namespace orvella
