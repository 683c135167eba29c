#include "run_compare.h"

#include <algorithm>
#include <climits>
#include <tuple>
#include <vector>

#include "narrate.h"

namespace {

// A list's changes, or, as stream 0, the writes.
int32_t ChangesIn(const RunChanges& run, int32_t stream)
{
    if (stream == 0) {
        return static_cast<int32_t>(run.writes.size());
    }
    const auto list = static_cast<size_t>(stream);
    return list <= run.lists.size() ? static_cast<int32_t>(run.lists[list - 1].changes.size()) : 0;
}

// The number of the stream's change index.
int32_t ChangeNumber(const RunChanges& run, int32_t stream, int32_t index)
{
    const auto place = static_cast<size_t>(index);
    return stream == 0 ? run.writes[place]
                       : run.lists[static_cast<size_t>(stream) - 1].changes[place];
}

const RunChange& ChangeOf(const RunChanges& run, int32_t number)
{
    return run.changes[static_cast<size_t>(number) - 1];
}

int32_t Total(const RunChanges& run)
{
    return static_cast<int32_t>(run.changes.size());
}

bool SameAt(const RunChanges& expected, const RunChanges& yours, int32_t stream, int32_t index)
{
    if (stream == 0) {
        return SameWrite(ChangeOf(expected, ChangeNumber(expected, 0, index)),
                         ChangeOf(yours, ChangeNumber(yours, 0, index)));
    }
    const auto list = static_cast<size_t>(stream) - 1;
    const auto place = static_cast<size_t>(index);
    return SameElementsStep(expected, expected.lists[list].steps[place], yours,
                            yours.lists[list].steps[place]);
}

// Where the stream's changes first differ, one run having none there
// included; kSame when they do not.
constexpr int32_t kSame = INT32_MAX;

int32_t FirstDifference(const RunChanges& expected, const RunChanges& yours, int32_t stream)
{
    const int32_t in_expected = ChangesIn(expected, stream);
    const int32_t in_yours = ChangesIn(yours, stream);
    const int32_t both = std::min(in_expected, in_yours);
    int32_t index = 0;
    while (index < both && SameAt(expected, yours, stream, index)) {
        index++;
    }
    return index == both && in_expected == in_yours ? kSame : index;
}

// What the two runs are compared by: each stream's first difference.
struct Comparison {
    const RunChanges* expected;
    const RunChanges* yours;
    std::vector<int32_t> differences;  // stream's at stream
};

int32_t StreamOf(const RunChange& change)
{
    return change.kind == ChangeKind::ShowP || change.kind == ChangeKind::FullLine ? 0
                                                                                   : change.list;
}

// The change of the other run that agrees with this run's change number, 0
// when none does: the one at the same place of the same stream, before the
// stream's first difference.
int32_t Counterpart(const Comparison& comparison, const RunChanges& run, const RunChanges& other,
                    int32_t number)
{
    const RunChange& change = ChangeOf(run, number);
    const int32_t stream = StreamOf(change);
    if (change.index >= comparison.differences[static_cast<size_t>(stream)]) {
        return 0;
    }
    return ChangeNumber(other, stream, change.index);
}

// Where this run's change number, which the other run lacks, would have
// come in the other: right after the other's counterpart of the latest
// change of this run before it that has one, or first.
int32_t WhereLacking(const Comparison& comparison, const RunChanges& run, const RunChanges& other,
                     int32_t number)
{
    for (int32_t before = number - 1; before > 0; before--) {
        const int32_t counterpart = Counterpart(comparison, run, other, before);
        if (counterpart > 0) {
            return counterpart + 1;
        }
    }
    return 1;
}

// A stream's difference, as a candidate for the departure: the learner's
// change where it shows, one that differs before one that is lacking, and
// the exercise's earlier before its later.
struct Candidate {
    int32_t stream;
    int32_t index;
    int32_t position;  // in the learner's run; past its last change when it stopped
    bool lacking;      // the learner's run has no change at index
    int32_t expected;  // the exercise's change at index; INT32_MAX when none
};

bool Before(const Candidate& earlier, const Candidate& later)
{
    return std::tie(earlier.position, earlier.lacking, earlier.expected) <
           std::tie(later.position, later.lacking, later.expected);
}

Candidate CandidateOf(const Comparison& comparison, int32_t stream)
{
    const RunChanges& expected = *comparison.expected;
    const RunChanges& yours = *comparison.yours;
    const int32_t index = comparison.differences[static_cast<size_t>(stream)];
    const bool lacking = index >= ChangesIn(yours, stream);
    const int32_t in_expected =
        index < ChangesIn(expected, stream) ? ChangeNumber(expected, stream, index) : INT32_MAX;
    const int32_t position = lacking ? WhereLacking(comparison, expected, yours, in_expected)
                                     : ChangeNumber(yours, stream, index);
    return {stream, index, position, lacking, in_expected};
}

// How a sentence names a list: "the list" when neither run changed
// another, else by its number and the learner's name for it, or the
// exercise's when the learner's run has none.
Phrase ListWords(const Comparison& comparison, int32_t list)
{
    if (comparison.expected->lists.size() <= 1 && comparison.yours->lists.size() <= 1) {
        return ListLabel(0, "");
    }
    const RunChanges& named =
        ChangesIn(*comparison.yours, list) > 0 ? *comparison.yours : *comparison.expected;
    return ListLabel(list, named.lists[static_cast<size_t>(list) - 1].name);
}

Phrase ReferenceInList(const PointReference& reference)
{
    return reference.unreadable ? Words(N_("unreadable")) : AsIs(ReferenceText(reference));
}

// A list's elements as a sentence names them: "(1,2) (3,4)", "nothing".
Phrase ElementsWords(const ListElements& elements)
{
    if (elements.invalid) {
        return Words(N_("a list that is not valid, of count %1$s"), {Number(elements.count)});
    }
    if (elements.count == 0) {
        return Words(N_("nothing"));
    }
    std::vector<Phrase> slots(elements.slots.size());
    std::transform(elements.slots.begin(), elements.slots.end(), slots.begin(), ReferenceInList);
    return Joined(std::move(slots), " ");
}

// What a write wrote, as a sentence names it.
Phrase WriteWords(const RunChange& write)
{
    return write.kind == ChangeKind::ShowP
               ? Words(N_("the point line %1$s"), {AsIs(ReferenceText(write.point))})
               : Words(N_("the full-list line"));
}

// The learner's run stopped, its every change agreeing, the exercise's going
// on.
Phrase StoppedWords(const Departure& departure, const RunChanges& expected, const RunChanges& yours)
{
    const Phrase made = Number(Total(expected));
    if (yours.cut) {
        return Words(N_("Your program's trace was cut at the tracer's limit after %1$s of its "
                        "changes, each as the exercise makes it; the exercise makes %2$s."),
                     {Number(departure.agreed), made});
    }
    if (departure.agreed == 0) {
        return Words(N_("Your program made none of the exercise's %1$s changes."), {made});
    }
    return Words(N_("Your program stopped after %1$s of the exercise's %2$s changes."),
                 {Number(departure.agreed), made});
}

// What the learner's change of a list did, where the exercise's run makes
// no more changes of it.
Phrase ListChangeWords(const Comparison& comparison, const RunChange& change)
{
    const Phrase list = ListWords(comparison, change.list);
    switch (change.kind) {
    case ChangeKind::Remove:
        return Words(N_("Your program removed %1$s from slot %2$s of %3$s, which the exercise "
                        "keeps."),
                     {ReferenceInList(change.point), Number(change.slot), list});
    case ChangeKind::Insert:
        return Words(N_("Your program appended %1$s to %2$s, which the exercise does not."),
                     {ReferenceInList(change.point), list});
    default:
        return Words(N_("Your program emptied %1$s with ListInit, which the exercise does not."),
                     {list});
    }
}

// The learner's change number, which the exercise's run lacks.
Phrase ExtraWords(const Comparison& comparison, int32_t number)
{
    if (comparison.expected->cut) {
        return Words(N_("The exercise's trace was cut at the tracer's limit, so your change %1$s "
                        "has nothing to be compared with."),
                     {Number(number)});
    }
    const RunChange& change = ChangeOf(*comparison.yours, number);
    if (StreamOf(change) == 0) {
        return Words(N_("Your program wrote %1$s, which the exercise does not."),
                     {WriteWords(change)});
    }
    return ListChangeWords(comparison, change);
}

// What the writes' difference says, at the stream's index.
Phrase WritesDifference(const Comparison& comparison, int32_t index)
{
    const RunChanges& expected = *comparison.expected;
    const RunChanges& yours = *comparison.yours;
    const RunChange& theirs = ChangeOf(expected, ChangeNumber(expected, 0, index));
    if (index >= ChangesIn(yours, 0)) {
        return Words(N_("The exercise writes %1$s here; your program writes no more."),
                     {WriteWords(theirs)});
    }
    return Words(N_("Your program wrote %1$s where the exercise writes %2$s."),
                 {WriteWords(ChangeOf(yours, ChangeNumber(yours, 0, index))), WriteWords(theirs)});
}

// The exercise's list change at index, which the learner's run lacks: its
// list is left as it was.
Phrase LackingListWords(const Comparison& comparison, int32_t list, int32_t index)
{
    const RunChanges& expected = *comparison.expected;
    const Phrase label = ListWords(comparison, list);
    if (index == 0) {
        return Words(N_("Your program never changes %1$s, which the exercise changes here."),
                     {label});
    }
    const RunChange& theirs = ChangeOf(expected, ChangeNumber(expected, list, index));
    const Phrase now = ElementsWords(ElementsAfter(expected, list, index));
    if (expected.lists[static_cast<size_t>(list) - 1].steps[static_cast<size_t>(index)].kind ==
        ElementsStep::Removed) {
        return Words(N_("In %1$s, the exercise now holds %2$s; yours still holds %3$s in slot "
                        "%4$s."),
                     {label, now, ReferenceInList(theirs.point), Number(theirs.slot)});
    }
    return Words(N_("In %1$s, the exercise now holds %2$s; yours still holds %3$s."),
                 {label, now, ElementsWords(ElementsAfter(expected, list, index - 1))});
}

// Both runs changed the list at index, differently.
Phrase ListsDifference(const Comparison& comparison, int32_t list, int32_t index)
{
    const RunChanges& expected = *comparison.expected;
    const RunChanges& yours = *comparison.yours;
    const auto place = static_cast<size_t>(index);
    const ElementsStep theirs_made =
        expected.lists[static_cast<size_t>(list) - 1].steps[place].kind;
    const ElementsStep yours_made = yours.lists[static_cast<size_t>(list) - 1].steps[place].kind;
    const RunChange& theirs = ChangeOf(expected, ChangeNumber(expected, list, index));
    const RunChange& mine = ChangeOf(yours, ChangeNumber(yours, list, index));
    const Phrase label = ListWords(comparison, list);
    if (yours_made == ElementsStep::Removed && theirs_made == ElementsStep::Removed) {
        return Words(N_("Your program removed %1$s from slot %2$s of %3$s, where the exercise "
                        "removes %4$s from slot %5$s."),
                     {ReferenceInList(mine.point), Number(mine.slot), label,
                      ReferenceInList(theirs.point), Number(theirs.slot)});
    }
    if (yours_made == ElementsStep::Removed && theirs_made == ElementsStep::Appended) {
        return Words(
            N_("Your program removed %1$s from slot %2$s of %3$s, where the exercise "
               "appends %4$s."),
            {ReferenceInList(mine.point), Number(mine.slot), label, ReferenceInList(theirs.point)});
    }
    if (theirs_made == ElementsStep::Removed && yours_made == ElementsStep::Appended) {
        return Words(N_("In %1$s, the exercise now holds %2$s; yours still holds %3$s in slot "
                        "%4$s."),
                     {label, ElementsWords(ElementsAfter(expected, list, index)),
                      ReferenceInList(theirs.point), Number(theirs.slot)});
    }
    if (yours_made == ElementsStep::Appended && theirs_made == ElementsStep::Appended) {
        return Words(N_("Your program appended %1$s to %2$s, where the exercise appends %3$s."),
                     {ReferenceInList(mine.point), label, ReferenceInList(theirs.point)});
    }
    return Words(N_("In %1$s, the exercise now holds %2$s; yours holds %3$s."),
                 {label, ElementsWords(ElementsAfter(expected, list, index)),
                  ElementsWords(ElementsAfter(yours, list, index))});
}

Phrase Difference(const Comparison& comparison, const Candidate& departure, const Departure& found)
{
    const RunChanges& expected = *comparison.expected;
    const RunChanges& yours = *comparison.yours;
    if (found.yours == 0) {
        return StoppedWords(found, expected, yours);
    }
    if (departure.expected == INT32_MAX) {
        return ExtraWords(comparison, found.yours);
    }
    if (departure.stream == 0) {
        return WritesDifference(comparison, departure.index);
    }
    return departure.lacking ? LackingListWords(comparison, departure.stream, departure.index)
                             : ListsDifference(comparison, departure.stream, departure.index);
}

// The exercise's change shown beside the learner's at the departure: the
// one at the stream's index, or, where the exercise has none, the one after
// its counterpart of the learner's change before; 0 when it has no more.
int32_t ExpectedShown(const Comparison& comparison, const Candidate& departure, int32_t yours)
{
    if (departure.expected != INT32_MAX) {
        return departure.expected;
    }
    const int32_t shown = WhereLacking(comparison, *comparison.yours, *comparison.expected, yours);
    return shown <= Total(*comparison.expected) ? shown : 0;
}

}  // namespace

Departure CompareRuns(const RunChanges& expected, const RunChanges& yours)
{
    const int32_t streams =
        static_cast<int32_t>(std::max(expected.lists.size(), yours.lists.size())) + 1;
    Comparison comparison{&expected, &yours, {}};
    for (int32_t stream = 0; stream < streams; stream++) {
        comparison.differences.push_back(FirstDifference(expected, yours, stream));
    }
    bool found = false;
    Candidate departing{};
    for (int32_t stream = 0; stream < streams; stream++) {
        if (comparison.differences[static_cast<size_t>(stream)] != kSame) {
            const Candidate candidate = CandidateOf(comparison, stream);
            if (!found || Before(candidate, departing)) {
                departing = candidate;
                found = true;
            }
        }
    }
    Departure departure;
    if (!found) {
        departure.agreed = Total(yours);
        return departure;
    }
    departure.departs = true;
    departure.agreed = std::min(departing.position - 1, Total(yours));
    departure.list = departing.stream;
    departure.yours = departing.position <= Total(yours) ? departing.position : 0;
    departure.expected = ExpectedShown(comparison, departing, departure.yours);
    departure.difference = Difference(comparison, departing, departure);
    return departure;
}

Phrase ComparisonSummary(const Departure& departure, const RunChanges& expected,
                         const RunChanges& yours)
{
    const Phrase agreed = Number(departure.agreed);
    if (!departure.departs) {
        return Total(yours) == 0 ? Words(N_("Neither run changes a list or has the library write."))
                                 : Words(N_("Your run makes the same changes as the exercise's: "
                                            "%1$s in all."),
                                         {agreed});
    }
    if (departure.agreed == 0) {
        return Words(N_("Your run departs from the exercise's at its first change."));
    }
    if (departure.yours == 0) {
        return Words(N_("All of your run's changes agree with the exercise's: %1$s of its %2$s."),
                     {agreed, Number(Total(expected))});
    }
    return departure.agreed == 1
               ? Words(N_("Your run's first change agrees with the exercise's; it departs at "
                          "change 2."))
               : Words(N_("Your run's first %1$s changes agree with the exercise's; it departs at "
                          "change %2$s."),
                       {agreed, Number(departure.yours)});
}

ChangePairs PairsOf(const Departure& departure, const RunChanges& expected, const RunChanges& yours)
{
    ChangePairs pairs;
    pairs.expected_changes = Total(expected);
    pairs.yours_changes = Total(yours);
    if (departure.departs) {
        const int32_t theirs =
            departure.expected > 0 ? departure.expected : pairs.expected_changes + 1;
        const int32_t mine = departure.yours > 0 ? departure.yours : pairs.yours_changes + 1;
        pairs.departure = std::max(theirs, mine);
        pairs.expected_behind = pairs.departure - theirs;
        pairs.yours_behind = pairs.departure - mine;
    }
    pairs.count = std::max({pairs.departure, pairs.expected_changes + pairs.expected_behind,
                            pairs.yours_changes + pairs.yours_behind});
    return pairs;
}

ChangePair PairAt(const ChangePairs& pairs, int32_t pair)
{
    const auto within = [](int32_t change, int32_t changes) {
        return change >= 1 && change <= changes ? change : 0;
    };
    return {within(pair - pairs.expected_behind, pairs.expected_changes),
            within(pair - pairs.yours_behind, pairs.yours_changes)};
}
