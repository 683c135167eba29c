// The floor that bench/trace_scale holds the tracer to: trace_calls.c's
// calls, made on the list library untraced, each followed by its record
// formatted by hand into a buffer and written with one write, the same
// bytes as the tracer's trace of trace_calls, which trace_scale checks. It
// knows each call site's text whole (file, line, function, call and
// arguments are one literal for it, where the tracer puts them together
// and escapes them), formats the integers as the tracer does, two digits a
// step, and reads the points directly, with no system call: the tracer's
// reads that cannot fault are part of what it is held against.
// usage: trace_floor N, into the file that POINT_LIST_TRACE names
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "point_list.h"

enum { kPoints = 99, kCallsPerRound = 100, kNextsPerRound = 96, kLineBytes = 8192 };

static P points[kPoints];
static char line[kLineBytes];
static int trace;
static long records;

// Two decimal digits of each value from 0 to 99.
static const char kDigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930"
                                  "31323334353637383940414243444546474849505152535455565758596061"
                                  "6263646566676869707172737475767778798081828384858687888990919293"
                                  "949596979899";

static char* Put(char* out, const char* bytes, size_t size)
{
    memcpy(out, bytes, size);
    return out + size;
}

#define PUT(out, literal) Put((out), (literal), sizeof(literal) - 1)

static const unsigned long long kPowersOfTen[] = {1ULL,
                                                  10ULL,
                                                  100ULL,
                                                  1000ULL,
                                                  10000ULL,
                                                  100000ULL,
                                                  1000000ULL,
                                                  10000000ULL,
                                                  100000000ULL,
                                                  1000000000ULL,
                                                  10000000000ULL,
                                                  100000000000ULL,
                                                  1000000000000ULL,
                                                  10000000000000ULL,
                                                  100000000000000ULL,
                                                  1000000000000000ULL,
                                                  10000000000000000ULL,
                                                  100000000000000000ULL,
                                                  1000000000000000000ULL,
                                                  10000000000000000000ULL};

// In decimal, from its last two digits back, straight into place.
static char* PutInteger(char* out, long long value)
{
    unsigned long long magnitude = (unsigned long long)value;
    if (value < 0) {
        *out++ = '-';
        magnitude = 0 - magnitude;
    }
    int digits = 1;
    while (digits < 20 && magnitude >= kPowersOfTen[digits]) {
        digits++;
    }
    char* const end = out + digits;
    char* at = end;
    while (magnitude >= 100) {
        at -= 2;
        memcpy(at, &kDigitPairs[2 * (magnitude % 100)], 2);
        magnitude /= 100;
    }
    if (magnitude >= 10) {
        memcpy(at - 2, &kDigitPairs[2 * magnitude], 2);
    } else {
        at[-1] = (char)('0' + magnitude);
    }
    return end;
}

static char* PutPoint(char* out, const P* point)
{
    if (point == NULL) {
        return PUT(out, "null");
    }
    *out++ = '[';
    out = PutInteger(out, point->x);
    out = PUT(out, ", ");
    out = PutInteger(out, point->y);
    *out++ = ']';
    return out;
}

static char* PutState(char* out, const List* list)
{
    out = PUT(out, "{\"count\": ");
    out = PutInteger(out, list->count);
    out = PUT(out, ", \"cursor\": ");
    out = PutInteger(out, list->cursor);
    out = PUT(out, ", \"points\": [");
    for (int32_t slot = 0; slot < list->count; slot++) {
        if (slot > 0) {
            out = PUT(out, ", ");
        }
        out = PutPoint(out, list->items[slot]);
    }
    return PUT(out, "]}");
}

// The record's start: seq, then the call site's text.
static char* Begin(const char* site, size_t size)
{
    char* out = PUT(line, "{\"seq\": ");
    out = PutInteger(out, ++records);
    return Put(out, site, size);
}

#define BEGIN(site) Begin((site), sizeof(site) - 1)

static char* PutBeforeAndAfter(char* out, const List* before, const List* after)
{
    out = PUT(out, ", \"before\": ");
    out = PutState(out, before);
    out = PUT(out, ", \"after\": ");
    out = PutState(out, after);
    return out;
}

static void End(char* out)
{
    out = PUT(out, "}\n");
    if (write(trace, line, (size_t)(out - line)) != out - line) {
        perror("trace_floor");
        exit(1);
    }
}

#define SITE(line, function, call)                                                                 \
    ", \"file\": \"bench/trace_calls.c\", \"line\": " #line ", \"function\": \"" function          \
    "\", \"call\": \"" call "\", "

static void Fill(List* list)
{
    ListInit(list);
    char* out =
        BEGIN(SITE(22, "Fill", "ListInit") "\"args\": [\"list\"], \"list\": 1, \"after\": ");
    End(PutState(out, list));
    for (int32_t i = 0; i < kPoints; i++) {
        const List before = *list;
        LInSert(list, &points[i]);
        out =
            BEGIN(SITE(24, "Fill", "LInSert") "\"args\": [\"list\", \"&points[i]\"], \"list\": 1, "
                                              "\"point\": ");
        End(PutBeforeAndAfter(PutPoint(out, &points[i]), &before, list));
    }
}

// LFirst and LNext: the point only when one was delivered.
static char* PutStep(char* out, int32_t result, const P* point)
{
    if (result == 1) {
        out = PUT(out, ", \"point\": ");
        out = PutPoint(out, point);
    }
    out = PUT(out, ", \"result\": ");
    return PutInteger(out, result);
}

static void Round(List* list)
{
    P* point = NULL;
    List before = *list;
    int32_t result = LFirst(list, &point);
    char* out = BEGIN(SITE(31, "Round", "LFirst") "\"args\": [\"list\", \"&point\"], \"list\": 1");
    End(PutBeforeAndAfter(PutStep(out, result, point), &before, list));

    before = *list;
    P* const removed = LRemove(list);
    out = BEGIN(SITE(32, "Round", "LRemove") "\"args\": [\"list\"], \"list\": 1, \"result\": ");
    End(PutBeforeAndAfter(PutPoint(out, removed), &before, list));
    before = *list;
    LInSert(list, removed);
    out = BEGIN(SITE(32, "Round", "LInSert") "\"args\": [\"list\", \"LRemove(list)\"], "
                                             "\"list\": 1, \"point\": ");
    End(PutBeforeAndAfter(PutPoint(out, removed), &before, list));

    for (int32_t i = 0; i < kNextsPerRound; i++) {
        before = *list;
        result = LNext(list, &point);
        out = BEGIN(SITE(34, "Round", "LNext") "\"args\": [\"list\", \"&point\"], \"list\": 1");
        End(PutBeforeAndAfter(PutStep(out, result, point), &before, list));
    }

    before = *list;
    result = LCount(list);
    out = BEGIN(SITE(36, "Round", "LCount") "\"args\": [\"list\"], \"list\": 1, \"result\": ");
    End(PutBeforeAndAfter(PutInteger(out, result), &before, list));
}

int main(int argc, char** argv)
{
    const long calls = argc == 2 ? strtol(argv[1], NULL, 10) : 0;
    const char* path = getenv("POINT_LIST_TRACE");
    if (calls < 2 * kCallsPerRound || calls % kCallsPerRound != 0 || path == NULL) {
        fputs("usage: POINT_LIST_TRACE=FILE trace_floor N, N a multiple of 100 from 200 up\n",
              stderr);
        return 2;
    }
    trace = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (trace < 0) {
        perror(path);
        return 1;
    }
    End(PUT(line, "{\"format\": \"point_list trace\", \"version\": 3"));
    for (int32_t i = 0; i < kPoints; i++) {
        points[i].x = i;
        points[i].y = 100 + 9 * i;
    }
    List list;
    Fill(&list);
    for (long round = 1; round < calls / kCallsPerRound; round++) {
        Round(&list);
    }
    return 0;
}
