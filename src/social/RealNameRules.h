// The rules of real-name registration and of the limits for minors and visitors, free of any
// screen or store so that they can be checked case by case:
// - a national identity number of 18 characters whose last character is the ISO 7064 MOD 11-2
//   check character of the first 17 digits (x and X both stand for ten);
// - a legal name written only in CJK unified ideographs (U+4E00 to U+9FA5);
// - a minor's daily play allowance and the curfew, a visitor's total play time;
// - a minor's spending caps per day and per month by age band.
#pragma once

#include <string>
#include <string_view>

namespace realname {

// Age bands and their spending caps (in the store's currency unit).
inline constexpr float kDayCap8To15 = 50, kMonthCap8To15 = 200;
inline constexpr float kDayCap16To17 = 100, kMonthCap16To17 = 400;
// A visitor plays at most this long in all (the visitor buttons stop working then).
inline constexpr float kVisitorSecondsLimit = 3600;

// One character is a CJK unified ideograph of the basic block.
bool IsChinese(char32_t c);
// The name is valid UTF-8 and every character is a CJK ideograph; an empty name fails.
bool checkString(std::string_view utf8);
// The identity number has 18 characters, 17 digits and the matching check character.
bool CheckIdNumber(std::string_view id);
// Whether the last character matches the check character of the digits' weighted sum
// `allNum` (x and X both stand for ten); false for a negative sum.
bool Judge(int allNum, char LastNum);
// The expected check character of 17 digits ('0'..'9' or 'X'); 0 when a digit is missing.
char CheckCharacter(std::string_view first17);
// The birth year of a checked number (characters 7 to 10); -1 when they are no digits.
int BirthYear(std::string_view id);

// Remaining minutes of an allowance after `playedSeconds`; never below 0.
int MinutesLeft(int allowanceMinutes, float playedSeconds);
// A registered minor closing the popup goes back to the game only from 8:00 to 21:59 local time
// with minutes left; otherwise the game ends.
bool MinorMayPlay(int localHour, int minutesLeft);

// Whose play time is counted: a visitor's in all, a registered minor's per day.
enum class Counted { Nobody, Visitor, Minor };
// Whether the play is over: a visitor's once no minute of the allowance is left; a minor's
// once no minute of today's allowance is left or outside 8:00 to 21:59 local time; never for
// anyone else.
bool PlayTimeUp(Counted who, int allowanceMinutes, float playedSeconds, int localHour);

// Whether a purchase of `price` may go on for a minor of `age` who has spent `day` today and
// `month` this month. Seven or younger: never; 8 to 15 and 16 to 17: within both caps; adults
// (18 and above) are not limited.
bool MinorMayBuy(int age, float price, float day, float month);

// The visitor's and the minor's notice (the template's texts carry "{0}" and "{1}").
std::string FormatNotice(std::string_view pattern, std::string_view first,
                         std::string_view second);

}  // namespace realname
