// Writes a working tree for timing a whole conversion: a station list, one
// daily file per station and year in either layout, and, when asked for,
// the combined United States year files.
//
//   make_dataset OUT [--stations 999] [--us-stations 0] [--first-year 2010] [--last-year 2010]
//                    [--layout new|old|mix] [--missing 0.03] [--seed 1]
//
//   OUT/answers.txt       the console answers: a, the first year, the last year
//   OUT/top/tempg/        empty: the temperature tables go here (..\..\tempg\)
//   OUT/top/mid/          empty: the precipitation tables go here (..\)
//   OUT/top/mid/work/     the working folder: sta_list_LL.xyz, sta_NNNNN_YYYY.csv
//                         for each station and year, YYYY.csv for each year
//                         when there are United States stations
//
// A run is then: cd OUT/top/mid/work && gavlo < ../../../answers.txt
//
// The same arguments give the same bytes from the same build: the random
// numbers come from a generator written here (the standard distributions
// differ from one library to another), and every value is an integer count
// of tenths or hundredths, printed as such.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kEol = "\r\n";  // the downloads' line end
constexpr int kMaxColumns = 999;           // the program's station columns
constexpr int kUsLineLimit = 128;          // the program reads no further into a United States line

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "make_dataset: %s\n", message.c_str());
  std::exit(1);
}

// ---- random numbers

// splitmix64: small, fast, and the same everywhere.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double uniform() { return static_cast<double>(next() >> 11) * 0x1p-53; }  // [0, 1)
  double uniform(double low, double high) { return low + (high - low) * uniform(); }
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  bool chance(double p) { return uniform() < p; }
  double gauss(double deviation) {  // Box-Muller
    const double radius = std::sqrt(-2.0 * std::log(1.0 - uniform()));
    return deviation * radius * std::cos(2.0 * std::numbers::pi * uniform());
  }

 private:
  std::uint64_t state_;
};

// One stream per purpose and station, so that the draws of one never shift
// those of another: a station's days do not depend on how many days the
// stations before it drew.
enum class Stream : std::uint64_t { kStations = 1, kWeather, kDetails, kUsStations, kUsWeather, kUsDetails };

Random stream(std::uint64_t seed, Stream kind, std::uint64_t index) {
  Random mix(seed);
  return Random(mix.next() ^ (static_cast<std::uint64_t>(kind) << 40) ^ index);
}

// ---- options

enum class Layout { kNew, kOld, kMix };

struct Options {
  fs::path out;
  int stations = 999;
  int us_stations = 0;
  int first_year = 2010;
  int last_year = 2010;
  Layout layout = Layout::kNew;
  double missing = 0.03;  // chance that each of a day's maximum, minimum and precipitation is empty
  std::uint64_t seed = 1;
};

[[noreturn]] void usage(const std::string& problem) {
  std::fprintf(stderr,
               "make_dataset: %s\n"
               "usage: make_dataset OUT [--stations 999] [--us-stations 0] [--first-year 2010] [--last-year 2010]\n"
               "                        [--layout new|old|mix] [--missing 0.03] [--seed 1]\n",
               problem.c_str());
  std::exit(2);
}

template <class T>
T number(std::string_view option, std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    usage(std::string(option) + " takes a number, not '" + std::string(text) + "'");
  return value;
}

Layout layout_named(std::string_view name) {
  if (name == "new") return Layout::kNew;
  if (name == "old") return Layout::kOld;
  if (name == "mix") return Layout::kMix;
  usage("--layout is new, old or mix, not '" + std::string(name) + "'");
}

void check(const Options& o) {
  if (o.stations < 0 || o.us_stations < 0) usage("station counts are not negative");
  if (o.stations + o.us_stations > kMaxColumns) usage("at most 999 stations, list and United States together");
  if (o.first_year < 1000 || o.last_year > 9999) usage("years have four digits");
  if (o.last_year < o.first_year) usage("the last year is before the first");
  if (!(o.missing >= 0.0 && o.missing <= 1.0)) usage("--missing is a share between 0 and 1");
}

Options parse(int argc, char** argv) {
  Options o;
  bool have_out = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!arg.starts_with("--")) {
      if (have_out) usage("one output folder only");
      o.out = arg;
      have_out = true;
      continue;
    }
    if (i + 1 == argc) usage(std::string(arg) + " needs a value");
    const std::string_view value = argv[++i];
    if (arg == "--stations") o.stations = number<int>(arg, value);
    else if (arg == "--us-stations") o.us_stations = number<int>(arg, value);
    else if (arg == "--first-year") o.first_year = number<int>(arg, value);
    else if (arg == "--last-year") o.last_year = number<int>(arg, value);
    else if (arg == "--layout") o.layout = layout_named(value);
    else if (arg == "--missing") o.missing = number<double>(arg, value);
    else if (arg == "--seed") o.seed = number<std::uint64_t>(arg, value);
    else usage("unknown option " + std::string(arg));
  }
  if (!have_out) usage("no output folder");
  check(o);
  return o;
}

// ---- text

// A count of 10^-decimals units as a decimal number: 1234 with 2 decimals is 12.34.
void append_fixed(std::string& out, long value, int decimals) {
  if (value < 0) out += '-';
  const unsigned long magnitude = static_cast<unsigned long>(value < 0 ? -value : value);
  unsigned long unit = 1;
  for (int i = 0; i < decimals; ++i) unit *= 10;
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, magnitude / unit).ptr);
  if (decimals == 0) return;
  out += '.';
  const auto end = std::to_chars(digits, digits + sizeof digits, unit + magnitude % unit).ptr;
  out.append(digits + 1, end);  // the fraction's digits, with its leading zeros
}

// A whole number in at least `width` digits, with leading zeros.
void append_padded(std::string& out, long value, int width) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(static_cast<std::size_t>(std::max<long>(0, width - (end - digits))), '0');
  out.append(digits, end);
}

void append_date(std::string& out, int year, int month, int day) {
  append_padded(out, year, 4);
  out += '-';
  append_padded(out, month, 2);
  out += '-';
  append_padded(out, day, 2);
}

// One line of comma-separated fields, each in double quotes.
class QuotedLine {
 public:
  explicit QuotedLine(std::string& out) : out_(out) {}

  QuotedLine& text(std::string_view text) {
    open();
    out_ += text;
    return close();
  }
  QuotedLine& fixed(long value, int decimals) {
    open();
    append_fixed(out_, value, decimals);
    return close();
  }
  QuotedLine& padded(long value, int width) {
    open();
    append_padded(out_, value, width);
    return close();
  }
  QuotedLine& date(int year, int month, int day) {
    open();
    append_date(out_, year, month, day);
    return close();
  }
  QuotedLine& texts(const std::vector<std::string_view>& texts) {
    for (const auto t : texts) text(t);
    return *this;
  }
  void end() { out_ += kEol; }

 private:
  void open() {
    if (!first_) out_ += ',';
    first_ = false;
    out_ += '"';
  }
  QuotedLine& close() {
    out_ += '"';
    return *this;
  }

  std::string& out_;
  bool first_ = true;
};

// ---- calendar

// The program's calendar: every year divisible by 4 is a leap year.
int days_in_month(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && year % 4 == 0 ? 29 : kDays[month - 1];
}

int days_in_year(int year) { return year % 4 == 0 ? 366 : 365; }

// ---- places

constexpr std::string_view kFirstParts[] = {
    "ALDER",   "ASPEN",    "BADGER",  "BALSAM", "BARREN",    "BIG",   "BLACK",  "BOULDER", "BROAD", "BUCK",   "CARIBOU",
    "CEDAR",   "CLOVER",   "COPPER",  "CRANE",  "CROOKED",   "DEEP",  "DRY",    "DUCK",    "EAST",  "ELBOW",  "FLINT",
    "FROST",   "GOOSE",    "GRANITE", "GRASSY", "GULL",      "HARE",  "HEATH",  "HERON",   "HOLLY", "INDIAN", "JUNIPER",
    "KETTLE",  "LARCH",    "LITTLE",  "LOON",   "LYNX",      "MAPLE", "MEADOW", "MINK",    "MUD",   "OSPREY", "OWL",
    "PELICAN", "PINE",     "PLUM",    "POPLAR", "PRAIRIE",   "QUAIL", "RUSH",   "SAGE",    "SALT",  "SPRUCE", "STAR",
    "SUMMIT",  "TAMARACK", "TIMBER",  "TROUT",  "VERMILION", "WHEAT", "WILD",
};
constexpr std::string_view kSecondParts[] = {
    "BEND",  "BORO", "BOURNE", "BRIDGE", "BROOK", "BURG", "COTE",  "CROFT", "DEN",  "FELL",  "GATE",
    "GROVE", "HEAD", "HOLM",   "HOPE",   "LEA",   "MOOR", "MOUTH", "NESS",  "PORT", "REACH", "SIDE",
    "STOCK", "TON",  "VALE",   "VILLE",  "WATER", "WELL", "WICK",  "WOLD",  "YARD",
};
constexpr std::string_view kQualifiers[] = {
    "A",     "AUT",   "CDA", "CS",    "RCS",  "AIRPORT", "NORTH", "SOUTH", "EAST", "WEST",
    "UPPER", "LOWER", "DAM", "INLET", "LAKE", "RIVER",   "CREEK", "RANCH", "PARK", "SUMMIT",
};
constexpr std::string_view kStates[] = {
    "AK", "AL", "AZ", "CA", "CO", "FL", "GA", "IA", "ID", "IL", "KS", "KY", "LA", "ME", "MI", "MN", "MO",
    "MT", "NC", "ND", "NE", "NM", "NV", "NY", "OH", "OK", "OR", "PA", "SD", "TN", "TX", "UT", "WA", "WY",
};
constexpr double kTwoWordShare = 0.3;  // names like "CEDARBROOK CREEK"

template <std::size_t N>
std::string_view pick(Random& random, const std::string_view (&words)[N]) {
  return words[random.below(static_cast<int>(N))];
}

std::string place_name(Random& random) {
  std::string name(pick(random, kFirstParts));
  name += pick(random, kSecondParts);
  if (random.chance(kTwoWordShare)) (name += ' ') += pick(random, kQualifiers);
  return name;
}

// Seven characters: a region digit, then digits with now and then a letter.
std::string climate_id(Random& random) {
  static constexpr std::string_view kLetters = "ABCDEFGHJKLMNPRSTX";
  std::string id(1, static_cast<char>('1' + random.below(8)));
  for (int i = 0; i < 6; ++i)
    id += random.chance(0.12) ? kLetters[static_cast<std::size_t>(random.below(static_cast<int>(kLetters.size())))]
                              : static_cast<char>('0' + random.below(10));
  return id;
}

std::string_view province(double longitude) {
  if (longitude < -120.0) return "BRITISH COLUMBIA";
  if (longitude < -110.0) return "ALBERTA";
  if (longitude < -101.5) return "SASKATCHEWAN";
  if (longitude < -95.0) return "MANITOBA";
  if (longitude < -79.5) return "ONTARIO";
  if (longitude < -64.0) return "QUEBEC";
  return "NEWFOUNDLAND AND LABRADOR";
}

// ---- weather

// One day's values, in tenths (degrees, millimetres) and whole centimetres.
struct Day {
  int max = 0;
  int min = 0;
  int precipitation = 0;
  int rain = 0;
  int snow = 0;
  bool trace = false;  // a wet day whose amount rounds to 0.0
  int snow_on_ground = 0;
};

int tenths(double value) { return static_cast<int>(std::lround(value * 10.0)); }

// A station's daily series: a seasonal cycle whose mean and swing follow
// latitude and elevation, anomalies that persist for days, a diurnal range
// that narrows on wet days, and a two-state wet/dry chain with exponential
// amounts, snow below freezing and a snow pack. One series runs on across
// the years of a dataset.
class Weather {
 public:
  Weather(Random random, double latitude, double elevation)
      : random_(random),
        mean_(14.0 - 0.6 * (latitude - 40.0) - 0.006 * elevation + random_.gauss(0.8)),
        swing_(11.0 + 0.3 * (latitude - 40.0) + random_.gauss(1.0)),
        range_(9.0 + random_.gauss(1.5)),
        wet_after_dry_(random_.uniform(0.20, 0.32)),
        wet_after_wet_(random_.uniform(0.50, 0.65)),
        wet_mean_(random_.uniform(3.0, 7.0)) {}

  Day next(int day_of_year, int year_length) {
    const double phase = 2.0 * std::numbers::pi * (day_of_year - 18) / year_length;
    anomaly_ = 0.7 * anomaly_ + random_.gauss(2.4);
    wet_ = random_.chance(wet_ ? wet_after_wet_ : wet_after_dry_);
    const double mean = mean_ - swing_ * std::cos(phase) + anomaly_;
    double range = range_ + 2.0 * std::sin(phase - 0.7) + random_.gauss(1.8);  // widest in late spring
    if (wet_) range *= 0.65;
    range = std::max(range, 1.0);
    Day d;
    d.min = tenths(mean - range / 2.0);
    d.max = std::max(tenths(mean + range / 2.0), d.min + 5);
    if (wet_) {
      d.precipitation = tenths(-wet_mean_ * std::log(1.0 - random_.uniform()));
      d.trace = d.precipitation == 0;
    }
    const int twice_mean = d.max + d.min;  // in tenths
    if (twice_mean < -20) {
      d.snow = d.precipitation;
    } else if (twice_mean < 20) {
      d.snow = d.precipitation / 2;
    }
    d.rain = d.precipitation - d.snow;
    pack_ = std::max(0.0, pack_ + d.snow / 10.0 - std::max(twice_mean / 20.0, 0.0) * 2.5);
    d.snow_on_ground = static_cast<int>(std::lround(pack_));
    return d;
  }

 private:
  Random random_;
  double mean_, swing_, range_;
  double wet_after_dry_, wet_after_wet_, wet_mean_;
  double anomaly_ = 0.0;
  double pack_ = 0.0;
  bool wet_ = false;
};

// ---- the station list and its daily files

struct Station {
  int number = 0;
  long longitude = 0;  // hundredths of a degree
  long latitude = 0;
  long elevation = 0;  // tenths of a metre
  std::string name;
  std::string climate_id;
  bool old_layout = false;
};

// `count` distinct numbers from [low, high), in increasing order.
std::vector<int> distinct_numbers(Random& random, int count, int low, int high) {
  std::vector<int> all(static_cast<std::size_t>(high - low));
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = low + static_cast<int>(i);
  for (int i = 0; i < count; ++i)
    std::swap(all[static_cast<std::size_t>(i)], all[static_cast<std::size_t>(i + random.below(high - low - i))]);
  all.resize(static_cast<std::size_t>(count));
  std::sort(all.begin(), all.end());
  return all;
}

// Station numbers of four and five digits, so that no daily file name holds a blank.
std::vector<Station> list_stations(const Options& o) {
  Random random = stream(o.seed, Stream::kStations, 0);
  std::vector<Station> stations;
  for (const int number : distinct_numbers(random, o.stations, 1000, 60000)) {
    Station s;
    s.number = number;
    s.latitude = std::lround(random.uniform(42.0, 62.0) * 100.0);
    s.longitude = std::lround(random.uniform(-135.0, -55.0) * 100.0);
    s.elevation = std::lround(random.uniform(2.0, 1400.0) * 10.0);
    s.name = place_name(random);
    s.climate_id = climate_id(random);
    s.old_layout = o.layout == Layout::kOld || (o.layout == Layout::kMix && random.chance(0.5));
    stations.push_back(std::move(s));
  }
  return stations;
}

void append_line(std::string& out, std::string_view line) {
  out += line;
  out += kEol;
}

// A lat-long point file: the header up to :EndHeader, a row per station
// (x y elevation number "NAME"), and an empty line after the last row.
void station_list(std::string& out, const std::vector<Station>& stations) {
  for (const std::string_view line : {"#########################################################################",
                                      ":FileType xyz  ASCII  EnSim 1.0",
                                      "#",
                                      "# DataType               XYZ Point Set",
                                      "#",
                                      ":Application             EnSimHydrologic",
                                      ":Version                 2.1.23",
                                      ":WrittenBy               make_dataset",
                                      ":CreationDate            2020-03-02  08:00",
                                      "#",
                                      "#------------------------------------------------------------------------",
                                      "#",
                                      ":SourceFile              met_stations",
                                      "#",
                                      ":Projection              LatLong",
                                      ":Ellipsoid               WGS84",
                                      "#",
                                      ":AttributeName 1 StationNumber",
                                      ":AttributeType 1 int",
                                      ":AttributeName 2 StationName",
                                      ":AttributeType 2 text",
                                      "#",
                                      ":EndHeader"})
    append_line(out, line);
  for (const Station& s : stations) {
    append_fixed(out, s.longitude * 100, 4);
    out += ' ';
    append_fixed(out, s.latitude * 100, 4);
    out += ' ';
    append_fixed(out, s.elevation, 1);
    out += ' ';
    append_fixed(out, s.number, 0);
    (out += " \"") += s.name;
    append_line(out, "\"");
  }
  out += kEol;
}

// The 27 heads from Date/Time on; the newer layout has four more in front.
const std::vector<std::string_view> kDayHeads = {"Date/Time",
                                                 "Year",
                                                 "Month",
                                                 "Day",
                                                 "Data Quality",
                                                 "Max Temp (\u00b0C)",
                                                 "Max Temp Flag",
                                                 "Min Temp (\u00b0C)",
                                                 "Min Temp Flag",
                                                 "Mean Temp (\u00b0C)",
                                                 "Mean Temp Flag",
                                                 "Heat Deg Days (\u00b0C)",
                                                 "Heat Deg Days Flag",
                                                 "Cool Deg Days (\u00b0C)",
                                                 "Cool Deg Days Flag",
                                                 "Total Rain (mm)",
                                                 "Total Rain Flag",
                                                 "Total Snow (cm)",
                                                 "Total Snow Flag",
                                                 "Total Precip (mm)",
                                                 "Total Precip Flag",
                                                 "Snow on Grnd (cm)",
                                                 "Snow on Grnd Flag",
                                                 "Dir of Max Gust (10s deg)",
                                                 "Dir of Max Gust Flag",
                                                 "Spd of Max Gust (km/h)",
                                                 "Spd of Max Gust Flag"};
const std::vector<std::string_view> kNewLeadHeads = {"Longitude (x)", "Latitude (y)", "Station Name", "Climate ID"};

// The older layout's quoted header block, up to and with the Date/Time line.
void old_header(std::string& out, const Station& s) {
  QuotedLine(out).texts({"Station Name", s.name}).end();
  QuotedLine(out).texts({"Province", province(static_cast<double>(s.longitude) / 100.0)}).end();
  QuotedLine(out).text("Latitude").fixed(s.latitude, 2).end();
  QuotedLine(out).text("Longitude").fixed(s.longitude, 2).end();
  QuotedLine(out).text("Elevation").fixed(s.elevation * 10, 2).end();
  QuotedLine(out).texts({"Climate Identifier", s.climate_id}).end();
  QuotedLine(out).texts({"WMO Identifier", ""}).end();
  QuotedLine(out).texts({"TC Identifier", ""}).end();
  out += kEol;
  QuotedLine(out).text("Legend").end();
  QuotedLine(out).texts({"[Empty]", "No Data Available"}).end();
  QuotedLine(out).texts({"M", "Missing"}).end();
  QuotedLine(out).texts({"E", "Estimated"}).end();
  QuotedLine(out).texts({"B", "More than one occurrence and estimated"}).end();
  QuotedLine(out).texts({"T", "Trace"}).end();
  out += kEol;
  QuotedLine(out).texts(kDayHeads).end();
}

// A value in tenths and its flag; a missing value is empty with the flag M.
void value_and_flag(QuotedLine& line, bool present, int value, std::string_view flag) {
  if (present) line.fixed(value, 1);
  else line.text("");
  line.text(present ? flag : "M");
}

// The 27 fields of a day from Date/Time on. Each of the maximum, minimum
// and precipitation is missing with the chance `missing`, on its own; the
// mean and the degree days need both temperatures.
void day_fields(QuotedLine& line, Random& random, int year, int month, int day, const Day& d, double missing) {
  const bool max = !random.chance(missing), min = !random.chance(missing), precip = !random.chance(missing);
  const std::string_view estimated = random.chance(0.01) ? "E" : "";
  line.date(year, month, day).padded(year, 4).padded(month, 2).padded(day, 2).text("");
  value_and_flag(line, max, d.max, estimated);
  value_and_flag(line, min, d.min, estimated);
  const int twice = d.max + d.min;
  const int mean = twice >= 0 ? (twice + 1) / 2 : -((1 - twice) / 2);  // halves away from zero
  value_and_flag(line, max && min, mean, "");
  value_and_flag(line, max && min, std::max(0, 180 - mean), "");
  value_and_flag(line, max && min, std::max(0, mean - 180), "");
  const bool snowy_trace = d.trace && twice < 0;
  value_and_flag(line, precip, d.rain, d.trace && !snowy_trace ? "T" : "");
  value_and_flag(line, precip, d.snow, snowy_trace ? "T" : "");
  value_and_flag(line, precip, d.precipitation, d.trace ? "T" : "");
  if (random.chance(0.95)) line.fixed(d.snow_on_ground, 0).text("");
  else line.text("").text("");
  if (random.chance(0.2)) line.fixed(1 + random.below(36), 0).text("").fixed(31 + random.below(55), 0).text("");
  else line.text("").text("").text("").text("");
}

void daily_file(std::string& out, const Station& s, int year, Weather& weather, Random& random, double missing) {
  if (s.old_layout) old_header(out, s);
  else QuotedLine(out).texts(kNewLeadHeads).texts(kDayHeads).end();
  int day_of_year = 0;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= days_in_month(year, month); ++day) {
      const Day d = weather.next(++day_of_year, days_in_year(year));
      QuotedLine line(out);
      if (!s.old_layout) line.fixed(s.longitude, 2).fixed(s.latitude, 2).text(s.name).text(s.climate_id);
      day_fields(line, random, year, month, day, d, missing);
      line.end();
    }
  }
}

// ---- United States year files

struct UsStation {
  std::string head;  // the line's first five fields: id, name, latitude, longitude, elevation
  double latitude = 0.0;
  double elevation = 0.0;
};

// Ids of 11 characters that differ in their first 10, which is all the
// program compares; names that hold a comma, so quoted.
std::vector<UsStation> us_stations(const Options& o) {
  Random random = stream(o.seed, Stream::kUsStations, 0);
  std::vector<UsStation> stations;
  for (const int number : distinct_numbers(random, o.us_stations, 10000, 100000)) {
    UsStation s;
    s.latitude = random.uniform(26.0, 48.9);
    s.elevation = random.uniform(2.0, 2500.0);
    const std::string name = place_name(random) + ", " + std::string(pick(random, kStates)) + " US";
    std::string id = "USC00";
    append_padded(id, number, 5);
    append_padded(id, random.below(10), 1);
    QuotedLine head(s.head);
    head.text(id).text(name).fixed(std::lround(s.latitude * 1e4), 4);
    head.fixed(std::lround(random.uniform(-124.0, -68.0) * 1e4), 4).fixed(std::lround(s.elevation * 10.0), 1);
    stations.push_back(std::move(s));
  }
  return stations;
}

// An unquoted value in tenths, or nothing for a missing one.
void us_value(std::string& out, Random& random, double missing, int value) {
  out += ',';
  if (!random.chance(missing)) append_fixed(out, value, 1);
}

// One line per station and day, a station's days together, numbers
// unquoted; the snow depth (not read by the program) on most days.
void us_year_file(std::string& out, const std::vector<UsStation>& stations, std::vector<Weather>& weather,
                  std::vector<Random>& random, int year, double missing) {
  QuotedLine(out)
      .texts({"STATION", "NAME", "LATITUDE", "LONGITUDE", "ELEVATION", "DATE", "PRCP", "SNWD", "TMAX", "TMIN"})
      .end();
  for (std::size_t k = 0; k < stations.size(); ++k) {
    int day_of_year = 0;
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= days_in_month(year, month); ++day) {
        const Day d = weather[k].next(++day_of_year, days_in_year(year));
        const std::size_t start = out.size();
        (out += stations[k].head) += ",\"";
        append_date(out, year, month, day);
        out += '"';
        us_value(out, random[k], missing, d.precipitation);
        out += ',';
        if (random[k].chance(0.6)) append_fixed(out, d.snow_on_ground * 10, 0);
        us_value(out, random[k], missing, d.max);
        us_value(out, random[k], missing, d.min);
        if (out.size() - start >= kUsLineLimit) fail("a United States line of 128 characters or more");
        out += kEol;
      }
    }
  }
}

// ---- output

class Output {
 public:
  explicit Output(fs::path folder) : folder_(std::move(folder)) {}

  void write(const std::string& name, const std::string& bytes) {
    const fs::path path = folder_ / name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) fail("cannot create " + path.string());
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !written) fail("cannot write " + path.string());
    ++files_;
    bytes_ += bytes.size();
  }
  int files() const { return files_; }
  std::uintmax_t bytes() const { return bytes_; }

 private:
  fs::path folder_;
  int files_ = 0;
  std::uintmax_t bytes_ = 0;
};

void make_folders(const fs::path& top) {
  std::error_code error;
  if (fs::exists(top, error)) fail(top.string() + " exists; remove it first");
  fs::create_directories(top / "mid" / "work", error);
  if (!error) fs::create_directories(top / "tempg", error);
  if (error) fail("cannot create " + top.string() + ": " + error.message());
}

void write_list_stations(Output& output, const Options& o) {
  const std::vector<Station> stations = list_stations(o);
  std::string bytes;
  station_list(bytes, stations);
  output.write("sta_list_LL.xyz", bytes);
  std::vector<Weather> weather;
  std::vector<Random> random;
  for (const Station& s : stations) {
    weather.emplace_back(stream(o.seed, Stream::kWeather, static_cast<std::uint64_t>(s.number)),
                         static_cast<double>(s.latitude) / 100.0, static_cast<double>(s.elevation) / 10.0);
    random.push_back(stream(o.seed, Stream::kDetails, static_cast<std::uint64_t>(s.number)));
  }
  for (int year = o.first_year; year <= o.last_year; ++year) {
    for (std::size_t i = 0; i < stations.size(); ++i) {
      bytes.clear();
      daily_file(bytes, stations[i], year, weather[i], random[i], o.missing);
      output.write("sta_" + std::to_string(stations[i].number) + "_" + std::to_string(year) + ".csv", bytes);
    }
  }
}

void write_us_years(Output& output, const Options& o) {
  const std::vector<UsStation> stations = us_stations(o);
  std::vector<Weather> weather;
  std::vector<Random> random;
  for (std::size_t k = 0; k < stations.size(); ++k) {
    weather.emplace_back(stream(o.seed, Stream::kUsWeather, k), stations[k].latitude, stations[k].elevation);
    random.push_back(stream(o.seed, Stream::kUsDetails, k));
  }
  std::string bytes;
  for (int year = o.first_year; year <= o.last_year; ++year) {
    bytes.clear();
    us_year_file(bytes, stations, weather, random, year, o.missing);
    output.write(std::to_string(year) + ".csv", bytes);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = parse(argc, argv);
  make_folders(o.out / "top");
  const fs::path work = o.out / "top" / "mid" / "work";
  Output output(work);
  write_list_stations(output, o);
  if (o.us_stations > 0) write_us_years(output, o);
  Output(o.out).write("answers.txt", "a\n" + std::to_string(o.first_year) + "\n" + std::to_string(o.last_year) + "\n");
  std::printf("make_dataset: %d input files, %ju bytes in %s\n", output.files(), output.bytes(), work.c_str());
  return 0;
}
