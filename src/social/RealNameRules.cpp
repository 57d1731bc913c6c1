/*
 * Works on its arguments alone and keeps no state between calls. The identity check is a chain:
 * the first 17 digits become a weighted sum, and a negative sum stands for bad input until Judge
 * or CheckCharacter turns it into a failure result. The play-time answer is built up likewise,
 * from the whole minutes left and then, for a minor, the local hour.
 */
#include "social/RealNameRules.h"

#include <algorithm>

namespace realname {

namespace {

// The next code point of `text` at `i` (advanced); U+FFFD on malformed input.
char32_t NextCodePoint(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // Each continuation byte adds six bits: E4 B8 AD starts as 4, becomes 0x138 and ends as
    // 0x4E2D. On a bad or missing byte, `i` stops at that position, at least one further on, so
    // the loop in checkString still ends.
    for (int k = 1; k <= extra; ++k) {
        if (i + static_cast<size_t>(k) >= text.size() || (byte(i + static_cast<size_t>(k)) & 0xC0) != 0x80) {
            i += static_cast<size_t>(k);
            return 0xFFFD;
        }
        c = (c << 6) | (byte(i + static_cast<size_t>(k)) & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return c;
}

}  // namespace

bool IsChinese(char32_t c) {
    return c >= 0x4E00 && c <= 0x9FA5;
}

bool checkString(std::string_view utf8) {
    if (utf8.empty()) return false;
    for (size_t i = 0; i < utf8.size();)
        if (!IsChinese(NextCodePoint(utf8, i))) return false;
    return true;
}

namespace {

// Indexed by the weighted sum modulo 11; a remainder of 2 calls for the value ten, written X.
constexpr char kCheck[11] = {'1', '0', 'X', '9', '8', '7', '6', '5', '4', '3', '2'};

// The weighted sum of 17 digits; -1 when one is missing or no digit.
int WeightedSum(std::string_view first17) {
    static constexpr int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    if (first17.size() < 17) return -1;
    int sum = 0;
    for (size_t i = 0; i < 17; ++i) {
        const char d = first17[i];
        if (d < '0' || d > '9') return -1;
        sum += (d - '0') * kWeights[i];
    }
    return sum;
}

}  // namespace

bool Judge(int allNum, char LastNum) {
    // A negative sum must stop here: in C++ -1 % 11 is -1, which would index before the table.
    if (allNum < 0) return false;
    const char given = LastNum == 'x' ? 'X' : LastNum;
    return given == kCheck[allNum % 11];
}

char CheckCharacter(std::string_view first17) {
    const int sum = WeightedSum(first17);
    return sum < 0 ? 0 : kCheck[sum % 11];
}

bool CheckIdNumber(std::string_view id) {
    if (id.size() != 18) return false;
    return Judge(WeightedSum(id.substr(0, 17)), id[17]);
}

int BirthYear(std::string_view id) {
    if (id.size() < 10) return -1;
    int year = 0;
    for (size_t i = 6; i < 10; ++i) {
        if (id[i] < '0' || id[i] > '9') return -1;
        year = year * 10 + (id[i] - '0');
    }
    return year;
}

int MinutesLeft(int allowanceMinutes, float playedSeconds) {
    // Only full minutes count as played: 5399 seconds are 89 minutes, so an allowance of 90 still
    // leaves 1.
    const int played = playedSeconds > 0 ? static_cast<int>(playedSeconds / 60) : 0;
    return std::max(0, allowanceMinutes - played);
}

bool MinorMayPlay(int localHour, int minutesLeft) {
    return localHour >= 8 && localHour <= 21 && minutesLeft > 0;
}

bool PlayTimeUp(Counted who, int allowanceMinutes, float playedSeconds, int localHour) {
    const int left = MinutesLeft(allowanceMinutes, playedSeconds);
    switch (who) {
        case Counted::Visitor:
            return left <= 0;
        case Counted::Minor:
            return !MinorMayPlay(localHour, left);
        case Counted::Nobody:
            break;
    }
    return false;
}

bool MinorMayBuy(int age, float price, float day, float month) {
    // The caps are inclusive and both must hold: at age 10, a price of 50 passes with 0 spent
    // today and 150 this month, but not with 151 this month.
    if (age <= 7) return false;
    if (age <= 15) return price + day <= kDayCap8To15 && price + month <= kMonthCap8To15;
    if (age <= 17) return price + day <= kDayCap16To17 && price + month <= kMonthCap16To17;
    return true;
}

std::string FormatNotice(std::string_view pattern, std::string_view first,
                         std::string_view second) {
    std::string out(pattern);
    auto put = [&](std::string_view mark, std::string_view value) {
        // The search resumes behind the inserted value, so a value that contains its own mark
        // cannot loop forever.
        for (size_t at = out.find(mark); at != std::string::npos;
             at = out.find(mark, at + value.size()))
            out.replace(at, mark.size(), value);
    };
    put("{0}", first);
    put("{1}", second);
    return out;
}

}  // namespace realname
