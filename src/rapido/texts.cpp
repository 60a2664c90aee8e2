/*
 * Holds the words and passages that the typing tests are made of, and picks from them. A Level 1
 * test is built line by line from words drawn at random out of a fixed list, with a flag for each
 * place so that it is not drawn again until the pool is refilled. A refill comes before a test is
 * built and not in the middle of one, and the drawing loop depends on that. Levels 2 and 3 use set
 * passages, looked up by number through tables of spans, so the caller keeps track of which comes
 * next. The text is constant data of static lifetime, so the views and references handed out stay
 * valid.
 */
#include "rapido/texts.h"

#include <algorithm>

namespace qw::rapido {
namespace {

// clang-format off
constexpr std::array<std::string_view, kPoolSize> kWords = {
    "allocate", "account", "apex", "answered", "arrow", "adventure",
    "achievement", "ambiguous", "amaze", "acronym", "ask", "art", "alter",
    "ability", "able", "about", "above", "accept", "access", "accommodate",
    "admit", "adjourn", "assign", "assume", "attach", "avail", "award",
    "arrange", "beyond", "balloon", "banquet", "bread", "busy", "business",
    "beautiful", "boot", "byte", "break", "badge", "balance", "ban", "before",
    "benefit", "bid", "blizzard", "board", "breeze", "brief", "bit", "basic",
    "batch", "baud", "bulk", "byword", "choices", "carriage", "channel", "case",
    "cure", "correct", "collection", "convince", "character", "concept",
    "clerical", "criticism", "computer", "chip", "campaign", "canvass",
    "capture", "catastrophe", "cede", "challenge", "chair", "charge", "copy",
    "chief", "circle", "civil", "clause", "code", "company", "concur",
    "convert", "create", "cycle", "dismantle", "different", "doubtful", "dawn",
    "detect", "disk", "duel", "durable", "driver", "damage", "debate",
    "decipher", "default", "dire", "discern", "ditto", "domain", "draft", "due",
    "dynamic", "database", "daisy", "decimal", "directory", "density",
    "documentation", "display", "event", "excellent", "error", "exploded",
    "excuses", "entire", "emulate", "erase", "echo", "escape", "elapse",
    "eliminate", "emotion", "employ", "enjoin", "era", "evade", "eyesight",
    "edit", "familiar", "fantastic", "fortune", "factory", "frantic",
    "function", "fluid", "filament", "file", "facet", "fallacy", "fatigue",
    "feedback", "feud", "fluid", "fore", "fuse", "fix", "format", "friction",
    "font", "genius", "great", "giant", "generation", "generous", "game",
    "glance", "glory", "granule", "gadget", "gift", "glaze", "glib", "goal",
    "grievance", "guilt", "global", "graphics", "ground", "handily", "hearth",
    "history", "hallucinate", "hilarious", "honey", "health", "hydrant",
    "hardware", "harmony", "hazard", "humble", "hybrid", "hue", "hyper",
    "hidden", "hacker", "height", "host", "hexadecimal", "instigate",
    "intriguing", "incredible", "insurance", "impossible", "ideal", "illegal",
    "inkjet", "ignore", "idle", "image", "immediate", "import", "inch",
    "income", "index", "issue", "impact", "interface", "interpreter", "integer",
    "input", "icon", "information", "judge", "jeopardize", "jumbled", "job",
    "jewelry", "journal", "juncture", "juicy", "jinx", "jury", "jumper",
    "keynote", "kiosk", "kudos", "kernel", "key", "knock", "knowledge", "kick",
    "knock", "kilometer", "knife", "length", "learning", "legible", "laborious",
    "license", "lubricate", "luxury", "loop", "local", "laugh", "law", "least",
    "legitimate", "leisure", "libel", "loyal", "light", "listing", "monitor",
    "myself", "memory", "machine", "mix", "manager", "message", "merit",
    "minute", "music", "mainframe", "maze", "memorandum", "micro", "mortgage",
    "motivate", "multiple", "myth", "mode", "modem", "mouse", "multiuser",
    "night", "nurse", "never", "necessary", "name", "neutral", "nominate",
    "null", "number", "noise", "narrate", "nerve", "night", "notice", "nudge",
    "novel", "network", "numeric", "opposite", "occasion", "obstruct",
    "obligate", "office", "open", "ordeal", "overview", "owl", "oath", "oblong",
    "offense", "ominous", "opt", "output", "octal", "operate", "printer",
    "plotter", "pick", "pixel", "patch", "parity", "parallel", "password",
    "port", "protocol", "polite", "priority", "prohibited", "probably", "paper",
    "pad", "put", "pain", "ploy", "presume", "pamphlet", "paralysis", "penalty",
    "perplex", "phrase", "physical", "project", "pulse", "quiet", "question",
    "quality", "quiz", "quote", "quart", "quick", "qualm", "quantum", "queue",
    "records", "resolve", "rhythm", "railway", "radar", "rain", "reason",
    "reliable", "rowdy", "ruler", "rapture", "receipt", "reject", "reverse",
    "relate", "right", "subsequent", "supplement", "striking", "stamped",
    "salty", "saxophone", "sea", "sequence", "sage", "salary", "scale",
    "science", "sham", "shock", "simulate", "sketch", "sneak", "serial",
    "structure", "speaker", "speculate", "squawk", "static", "style", "swelter",
    "system", "silicon", "software", "territory", "tremendous", "teachable",
    "tacit", "training", "track", "taste", "two", "turn", "task",
};

// Each entry is one line of the test. RAPIDO prints it on a single row and has it typed on the row
// below, so an entry wider than the screen would run into its own typing row. The double blanks
// after full stops are part of the text, but kTypistForm leaves blanks out of the count.
constexpr std::string_view kLevel2Text1[] = {
  "If there is any one secret of doing a difficult job well, it is the",
  "ability to concentrate.  The efficient person does first things first",
  "and does them one at a time.  This is not so simple as it first appears,",
  "in that the busy worker has the most demands upon his or her time and thus",
  "faces a more difficult problem in priorities.",
};

// Passages differ in length, which is why each is an array of its own. These six lines stand on
// rows 3 to 18, and the last is typed on row 19.
constexpr std::string_view kLevel2Text2[] = {
  "You would not expect a sizable response to a mailing late in the spring",
  "of a letter promoting snow tires.  Nor should you expect a letter written",
  "in less than standard language to be effective if it has been mailed to a",
  "group of college professors.  A good knowledge of words is vital to a writer,",
  "but so is a clear understanding of the reader.  Always style your message",
  "to the vocabulary range of your reader.",
};

constexpr std::string_view kLevel2Text3[] = {
  "A noted philosopher said that the mind is a very unusual invention.  It",
  "starts working the instant we are born and never stops until we get up",
  "to speak in public.  While we can memorize rules, the essence of making",
  "an excellent talk may still elude us.  The truth is, the kind of eloquence",
  "that will excite the imagination of listeners may be impossible to acquire.",
  "A feeling for what really moves people is apparently an inborn trait.",
};

constexpr std::string_view kLevel2Text4[] = {
  "The most alive, engaging, and capable people of every age are those with",
  "the clearest view of their personal as well as business goals.  Ask",
  "anyone who fits this description, and he will probably be able to tell",
  "you exactly what he intends to do.  Most people can achieve reasonable",
  "goals, so you should set yours high enough to keep your mind and body",
  "alert and flexible, and well beyond your present ability.",
};

// At seven lines this is the longest Level 2 passage: its last line stands on row 21 and is typed
// on row 22.
constexpr std::string_view kLevel2Text5[] = {
  "A right idea consciously and persistently held in mind tends to be realized.",
  "Frequently, only time is needed to have an idea develop.  The power of",
  "positive thought is far more than a clever slogan; it is latent power",
  "that can make the unusual happen.  Clear thinking underlies this power.",
  "Things that happen to us are consequences, not coincidences.  Once a",
  "woman believes that she can control circumstances by learning to apply",
  "her thinking powers consciously, she can become master of her fate.",
};

// Spans let passages of five, six and seven lines share one table, each keeping its own length.
// The order here is the order in which NextTest goes through them, and Text counts them from 1.
constexpr std::span<const std::string_view> kLevel2[kLevel2Texts] = {
    kLevel2Text1, kLevel2Text2, kLevel2Text3, kLevel2Text4, kLevel2Text5};

// The line breaks are part of the exercise, since each entry has to be ended with Enter. Moving a
// word from one entry to the next changes what is typed on both rows.
constexpr std::string_view kLevel3Text1[] = {
  "Dear Mr. and Mrs. Halvorsen:  On November 4, 1982, we received your check,",
  "#73946, in the amount of $3,120.33 for payment of a past due bill.  Our",
  "records indicate that you have overpaid by approximately 13%.  You therefore",
  "have two alternatives: 1) We can mail you a refund of $246.73; or, 2) we can",
  "credit your account with the same amount.  What would you like us to do?",
  "Please contact our accounting department on 980-5286 between the hours of",
  "8:30am and 5:15pm.  Thankyou.",
};

// Words split by a hyphen at the end of an entry are typed just as they stand: "per-", then Enter,
// then "fect". Nothing joins the halves again.
constexpr std::string_view kLevel3Text2[] = {
  "The firm of Brinkley & Osterhout completed the audit of your account on",
  "December 29, 1982.  They determined that 97.4% of your records were in per-",
  "fect order.  The remaining three percent (actually 2.6%) requires additional",
  "investigation.  We have been commissioned to complete the research necessary",
  "by February 10, 1983, at a cost of $13,549.25, to clear your account.  We",
  "have assigned account #963-442-0081 to this case.  Please refer all corres-",
  "pondence to this number!",
};

constexpr std::string_view kLevel3Text3[] = {
  "This is a notification of a change in the airline schedule between New York",
  "and San Francisco.  Flight #106 will no longer be available on Saturdays and",
  "Sundays.  Instead, a new flight #397 will be established leaving the Bay Area",
  "at 10:45am and arriving on the East Coast at 6:50pm.  Round trip airfare will",
  "remain $458.50 during this quarter, but will increase $35 in July.  An L-1011",
  "aircraft will be employed on these flights with maximum seating for 390 pas-",
  "sengers.  Call 800-292-8036 for reservations.",
};

// The backslashes before the quotation marks belong to the source only; the player sees and types
// the marks alone.
constexpr std::string_view kLevel3Text4[] = {
  "Attention: Service Manager.  Our parts/assembly department has recently moved",
  "from 2476 W. Hillsdale Avenue to 903 Frontage Road.  We have increased our",
  "space by 12,690 square feet, while reducing our monthly expenses by $642.",
  "Be assured that our motto will remain - \"Quality Service At A Fair Price.\"",
  "Please visit us at our new location anytime between the hours of 8:00am and",
  "5:30pm, or call on (514) 682-4935 for immediate service.  Please don't hesi-",
  "tate to call me personally if you have any problems.",
};

constexpr std::span<const std::string_view> kLevel3[kLevel3Texts] = {
    kLevel3Text1, kLevel3Text2, kLevel3Text3, kLevel3Text4};
// clang-format on

// The most words a line can take: words of the shortest length, each with
// its blank, until the line is long enough.
int MostWordsInALine() {
  // Starting from the first word's length gives the search a real length to compare with. The
  // shortest words listed have three letters, such as "ask" and "art".
  std::size_t shortest = kWords.front().size();
  for (std::string_view word : kWords) {
    shortest = std::min(shortest, word.size());
  }
  // The added one stands for the blank after the word, so three letters count as four. It also
  // keeps the divisor below from being zero.
  const int per_word = static_cast<int>(shortest) + 1;
  // Adding per_word - 1 makes the whole-number division round up: with per_word at 4, a length of
  // 62 gives 65 / 4 = 16, where plain division would give 15.
  return (kShortestLine + per_word - 1) / per_word;
}

}  // namespace

// Hands out the stored list itself, not a copy, in its stored order and with its repeated words
// still in it.
const std::array<std::string_view, kPoolSize>& PoolWords() {
  return kWords;
}

// The flags and the count are reset together because Draw keeps them in step: remaining_ is the
// number of places not yet drawn.
void WordPool::Fill() {
  drawn_.fill(false);
  remaining_ = kPoolSize;
}

// Builds a test of kLevel1Lines lines from what is left in the pool, so successive tests go on
// sharing one pool until it runs low. After a refill, words from earlier tests can appear again.
std::vector<std::string> WordPool::BuildTest(Random& random) {
  // The figure depends only on constants, so it is worked out on the first call and kept for later
  // ones.
  static const int kMostWords = kLevel1Lines * MostWordsInALine();
  // The check stands before the first line because BuildLine and Draw never refill. A place in the
  // list is therefore not used twice within one test.
  if (remaining_ < kMostWords) {
    Fill();
  }
  std::vector<std::string> lines;
  for (int k = 0; k < kLevel1Lines; ++k) {
    lines.push_back(BuildLine(random));
  }
  return lines;
}

// Joins words with single blanks until the line has at least kShortestLine characters. The last
// word is never cut: with a limit of 60, a line of 59 characters gets a blank and one more word,
// and "documentation", the longest in the list at 13 letters, brings it to 73. A longer word in
// the list would allow longer lines.
std::string WordPool::BuildLine(Random& random) {
  std::string line;
  for (;;) {
    line += Draw(random);
    // The length is tested after a word and before the blank, so a finished line never ends in a
    // blank.
    if (static_cast<int>(line.size()) >= kShortestLine) {
      return line;
    }
    line += ' ';
  }
}

// Picks places at random until it meets one not yet drawn, so each remaining place is equally
// likely. The loop ends only on such a place, so remaining_ must be above zero on entry. Tries
// grow as the pool empties: with half the places drawn, about two are needed on average. Each try
// uses up a random number.
std::string_view WordPool::Draw(Random& random) {
  for (;;) {
    // The product is cut down to a whole number to give an index from 0. The upper limit matters
    // if the product comes out as kPoolSize itself, which would be one past the last word.
    const int place = std::min(
        static_cast<int>(random.Next() * static_cast<float>(kPoolSize)),
        kPoolSize - 1);
    // The flag belongs to the place and not to the word. "fluid", "knock" and "night" are each
    // listed twice, so each of them can come up twice before a refill.
    if (!drawn_[place]) {
      drawn_[place] = true;
      --remaining_;
      return kWords[place];
    }
  }
}

// Gives a view of a passage without copying it; NextTest makes its own strings from it. Any level
// other than 2 is answered from the Level 3 table, so Level 1 must not be asked for here.
std::span<const std::string_view> Text(int level, int number) {
  if (level == 2) {
    // Numbers count from 1 and the table from 0. A number outside the range is brought to the
    // nearest end: 0 gives the first passage and 9 the last.
    return kLevel2[std::clamp(number, 1, kLevel2Texts) - 1];
  }
  return kLevel3[std::clamp(number, 1, kLevel3Texts) - 1];
}

}  // namespace qw::rapido
