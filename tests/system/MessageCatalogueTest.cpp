#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// A catalogue, named by the namespace of its entries, and a number in it.
using Number = std::pair<std::string, int>;

/// The lock service's callers know each of these numbers with two texts.
const std::set<Number> kNumbersWithTwoTexts{{"RdbmsMessage", 2317}, {"RdbmsMessage", 2573}};

/// Where each number of each catalogue is given a text, from the catalogue headers of the sources.
std::map<Number, std::vector<std::string>> NumbersInSources()
{
    const std::filesystem::path root(KYT_SOURCE_FOLDER);
    const std::regex catalogue(R"((?:^|\n)namespace (\w+))");
    const std::regex entry(R"(Entry\(\s*(\d+)\s*,)");
    std::map<Number, std::vector<std::string>> places;
    for (const char* folder : {"platform", "providers"}) {
        for (const auto& file : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (!file.path().filename().string().ends_with("Messages.h"))
                continue;
            std::stringstream read;
            read << std::ifstream(file.path()).rdbuf();
            const std::string text = read.str();
            std::smatch name;
            if (!std::regex_search(text, name, catalogue))
                continue;
            for (std::sregex_iterator found(text.begin(), text.end(), entry), end; found != end; ++found)
                places[{name[1], std::stoi((*found)[1])}].push_back(file.path().lexically_relative(root).string());
        }
    }
    return places;
}

TEST(MessageCatalogue, EachNumberStandsForOneMessage)
{
    const auto places = NumbersInSources();
    ASSERT_GT(places.size(), 300u);
    for (const auto& [number, files] : places) {
        if (kNumbersWithTwoTexts.contains(number))
            continue;
        EXPECT_EQ(files.size(), 1u) << number.first << " " << number.second << " in " << testing::PrintToString(files);
    }
}

}  // namespace
