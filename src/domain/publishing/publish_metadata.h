#pragma once

// What the user typed for one publish, shared by all its destinations.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/publishing/publish_privacy.h"

namespace orvella {

struct PublishMetadata {
    static constexpr std::size_t kMaxTitleLength = 100;  // UTF-16 code units

    std::string title;
    std::string description;
    std::vector<std::string> hashtags;  // words as entered; leading "#" allowed
    PublishPrivacy privacy = PublishPrivacy::private_;
    bool selfDeclaredMadeForKids = false;

    // The first problem as a sentence, or nothing when the metadata can be
    // published: an empty trimmed title, or one longer than 100 code units.
    std::optional<std::string> validate() const;

    // The trimmed title; then, each on its own line when present, the trimmed
    // description and the hashtags as "#word" joined by spaces. No final line
    // feed.
    std::string caption() const;

    // Each hashtag entry trimmed and stripped of every leading "#"; entries
    // left empty are dropped, order and duplicates kept. YouTube sends these
    // as tags, the caption prefixes each with one "#".
    std::vector<std::string> hashtagWords() const;

    // The hashtags of a text as typed ("#fun, cats"): split at every run of
    // white space and commas, each piece stripped of all leading "#" and
    // trimmed, empty pieces dropped; order and duplicates stay.
    static std::vector<std::string> parseHashtags(std::string_view text);

    friend bool operator==(const PublishMetadata&, const PublishMetadata&) = default;

private:
    std::vector<std::string> formattedHashtags() const;
};

}  // namespace orvella
