#pragma once
// A player's reading of a board from the state dump, to choose moves for a script.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace e2e {

// The rules as a player reads them, to decide each move and to know what the
// score must be: play a free tableau card one rank away from the waste top (kings
// and aces are neighbours), else draw; a play is worth 10 times its place in the
// streak, a draw costs a point and restarts the streak.
struct Simulation {
  std::map<std::string, int> rank;
  std::map<std::string, std::vector<std::string>> coveredBy;
  std::set<std::string> tableau;
  std::vector<std::string> stock;  // top first
  std::string wasteTop;
  int score = 0;
  int streak = 0;
  std::vector<std::string> played;  // what lands on the waste pile, in order

  bool Free(const std::string& card) const {
    for (auto& c : coveredBy.at(card))
      if (tableau.count(c)) return false;
    return true;
  }
  static bool Fits(int a, int b) { return (a % 13) + 1 == b || (b % 13) + 1 == a; }
  // The next card to click, or empty when the deal is over.
  std::string Next() {
    for (auto& [name, r] : rank)  // name order: any fixed order will do
      if (tableau.count(name) && Free(name) && Fits(r, rank.at(wasteTop))) {
        tableau.erase(name);
        wasteTop = name;
        score += 10 * ++streak;
        played.push_back(name);
        return name;
      }
    if (tableau.empty() || stock.empty()) return {};
    std::string top = stock.front();
    stock.erase(stock.begin());
    wasteTop = top;
    score -= 1;
    streak = 0;
    played.push_back(top);
    return top;
  }
};

// The board of a dump (`components.TripeaksGame`) as the simulation reads it.
inline Simulation SimulationOf(const nlohmann::json& board) {
  Simulation sim;
  for (auto& c : board["cards"]) {
    std::string name = c["name"];
    sim.rank[name] = c["rank"];
    sim.coveredBy[name] = c["coveredBy"].get<std::vector<std::string>>();
    if (c["location"] == "IN_NO_TRAY") sim.tableau.insert(name);
  }
  sim.stock = board["stock"].get<std::vector<std::string>>();
  if (!board["waste"].empty()) sim.wasteTop = board["waste"].back();
  return sim;
}

}  // namespace e2e
