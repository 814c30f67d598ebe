#include "web/zanto_trainers.h"

#include "trainers/frame/trainer_runner.h"
#include "web/core/json_text.h"
#include "web/core/trainer_json.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace zanto;
using namespace zanto::web;

// The input and output buffers of zanto_web.cpp.
std::string_view zantoInput();
const char *zantoOutput(std::string text);

namespace {

std::map<std::string, std::unique_ptr<trainer::TrainerRunner>, std::less<>> g_trainers;

// The input's program, control and text, split at its line feeds.
std::vector<std::string> inputParts()
{
    std::vector<std::string> parts;
    std::string_view in = zantoInput();
    for (int i = 0; i < 2; ++i) {
        const std::size_t end = in.find('\n');
        parts.emplace_back(in.substr(0, end));
        if (end == std::string_view::npos)
            return parts;
        in.remove_prefix(end + 1);
    }
    parts.emplace_back(in);
    return parts;
}

trainer::TrainerRunner *runner(const std::string &program)
{
    const auto found = g_trainers.find(program);
    return found == g_trainers.end() ? nullptr : found->second.get();
}

} // namespace

extern "C" {

const char *zanto_trainer_open(void)
{
    const std::string program = inputParts()[0];
    std::unique_ptr<trainer::TrainerPanel> panel = makeTrainer(program);
    if (!panel)
        return zantoOutput("{\"error\":" + jsonString("no trainer " + program) + '}');
    std::string layout = trainerLayoutJson(program, *panel);
    g_trainers[program] = std::make_unique<trainer::TrainerRunner>(std::move(panel));
    return zantoOutput(std::move(layout));
}

void zanto_trainer_close(void)
{
    g_trainers.erase(inputParts()[0]);
}

const char *zanto_trainer_scene(void)
{
    trainer::TrainerRunner *r = runner(inputParts()[0]);
    if (!r)
        return zantoOutput("null");
    std::string out = trainerSceneJson(r->scene());
    out.back() = ',';
    out += "\"waiting\":";
    out += r->waiting() ? "true" : "false";
    out += ",\"changes\":" + std::to_string(r->changes()) + '}';
    return zantoOutput(std::move(out));
}

void zanto_trainer_click(void)
{
    const std::vector<std::string> parts = inputParts();
    if (trainer::TrainerRunner *r = runner(parts[0]); r && parts.size() > 1)
        r->click(parts[1]);
}

void zanto_trainer_tick(int32_t ticked)
{
    const std::vector<std::string> parts = inputParts();
    if (trainer::TrainerRunner *r = runner(parts[0]); r && parts.size() > 1)
        r->tick(parts[1], ticked != 0);
}

void zanto_trainer_type(void)
{
    const std::vector<std::string> parts = inputParts();
    if (trainer::TrainerRunner *r = runner(parts[0]); r && parts.size() > 2)
        r->type(parts[1], parts[2]);
}

void zanto_trainer_message_closed(void)
{
    if (trainer::TrainerRunner *r = runner(inputParts()[0]))
        r->messageClosed();
}

const char *zanto_trainer_save(void)
{
    trainer::TrainerRunner *r = runner(inputParts()[0]);
    return zantoOutput(r ? trainerStateJson(r->panel().save()) : "null");
}

int32_t zanto_trainer_restore(void)
{
    const std::string_view in = zantoInput();
    const std::size_t end = in.find('\n');
    if (end == std::string_view::npos)
        return 0;
    trainer::TrainerRunner *r = runner(std::string(in.substr(0, end)));
    const std::optional<trainer::TrainerState> state = readTrainerState(in.substr(end + 1));
    if (!r || !state)
        return 0;
    r->restore(*state);
    return 1;
}

int32_t zanto_trainer_advance(int32_t ms)
{
    trainer::TrainerRunner *r = runner(inputParts()[0]);
    return r ? r->advance(ms) : -1;
}

} // extern "C"
