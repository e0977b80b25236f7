// The list commands in the running program, on the headless host, with n hotkeys: Add,
// Edit, Delete of one row, Up, Down and a sort by a header click, each from its command
// message to its one write of the file; and Delete of every tenth row, each question
// answered Yes. The dialog and the questions are answered by scripted steps, so their
// windows are part of the measured time.
#include "app/hotkey_app.h"
#include "benchmark_folder.h"
#include "hotkey/hotkey_dialog.h"
#include "platform/base/virtual_keys.h"
#include "platform/controls/standard_controls.h"
#include "platform/core/desktop.h"
#include "platform/host/headless/headless_host.h"
#include "platform/profile/profile_cache.h"
#include "platform/protocol/hotkey_control_protocol.h"
#include "res/resource_ids.h"
#include "res/resources.h"
#include "shell/main_window.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

// Distinct combinations for every record (the headless display has a key for every code);
// names and targets in an order unrelated to the combinations, so every sort moves rows.
DWORD Value(int index) { return 0x100 + static_cast<DWORD>(index); }
std::string Scrambled(int index) { return std::to_string((static_cast<unsigned>(index) * 7919U) % 100003U); }


struct Program {
    platform::VirtualScreen screen;
    platform::HeadlessHost host{screen};
    platform::Desktop desktop{host};
    HotkeyApp app;

    [[nodiscard]] MainWindow& Main() const { return *static_cast<MainWindow*>(app.m_pMainWnd); }
    void Command(int id) const { ::SendMessageA(Main().m_hWnd, WM_COMMAND, static_cast<WPARAM>(id), 0); }
    void SelectOnly(int row) const
    {
        Main().m_list.ClearSelection();
        Main().m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // Answers the open properties dialog: a name, a target and a combination, then OK.
    void FillAndConfirm(WORD controlValue)
    {
        host.Script([this, controlValue] {
            const HWND dialog = ::GetActiveWindow();
            ::SetWindowTextA(::GetDlgItem(dialog, IDC_NAME), "Added");
            ::SetWindowTextA(::GetDlgItem(dialog, IDC_TARGET), "/usr/bin/true");
            ::SendMessageA(::GetDlgItem(dialog, IDC_HOTKEY), HKM_SETHOTKEY, controlValue, 0);
            host.PressKey(VK_RETURN);
        });
    }
    void AnswerYes() { host.Script([this] { host.PressKey(VK_RETURN); }); }
    // Removes the last row as Delete does, without the question.
    void DropLastRow() const
    {
        const int last = Main().m_list.GetItemCount() - 1;
        HotkeyDialog* record = Main().RecordAt(last);
        record->Remove();
        Main().m_list.DeleteItem(last);
        delete record;
        Main().SaveIndex();
        Main().CommitHotkeyFile();
    }
};

// Runs the program with `count` hotkeys and calls `measure` inside it.
void InsideTheProgram(int count, const std::function<void(Program&)>& measure)
{
    quillet::RegisterProgramResources();
    bench_support::BenchmarkFolder folder("quillet-list-bench");
    folder.WriteHotkeys(count, Value, Scrambled);
    Program program;
    platform::RegisterStandardControls(program.desktop);
    program.host.Script([&] {
        measure(program);
        program.host.PressKey(VK_ESCAPE);
    });
    program.app.InitInstance();
}

constexpr WORD kCtrlF9 = (0x02 << 8) | 0x78;
constexpr WORD kCtrlF10 = (0x02 << 8) | 0x79;

void Add(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    InsideTheProgram(count, [&](Program& program) {
        for (auto _ : state) {
            program.FillAndConfirm(kCtrlF9);
            program.Command(IDOK);
            state.PauseTiming();
            if (program.Main().m_list.GetItemCount() != count + 1) {
                state.SkipWithError("the record was not added");
                break;
            }
            program.DropLastRow();
            state.ResumeTiming();
        }
    });
    state.SetComplexityN(count);
}

void Edit(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    InsideTheProgram(count, [&](Program& program) {
        program.SelectOnly(count / 2);
        bool toggle = false;
        for (auto _ : state) {
            toggle = !toggle;
            program.FillAndConfirm(toggle ? kCtrlF9 : kCtrlF10);
            program.Command(IDC_EDIT);
        }
        if (program.Main().RecordAt(count / 2)->registered == 0) {
            state.SkipWithError("the edited record is not registered");
        }
    });
    state.SetComplexityN(count);
}

void DeleteOne(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    InsideTheProgram(count, [&](Program& program) {
        int spares = 0;
        for (auto _ : state) {
            state.PauseTiming();
            // Put back a row for the one deleted last time, so the list keeps its size.
            HotkeyDialog spare;
            spare.hotkey = Value(count + spares++);
            spare.name = "Spare";
            spare.Save();
            program.Main().LoadHotkey(spare.hotkey);
            program.SelectOnly(count / 2);
            state.ResumeTiming();
            program.AnswerYes();
            program.Command(IDC_DELETE);
        }
        if (program.Main().m_list.GetItemCount() != count) {
            state.SkipWithError("not one row deleted");
        }
    });
    state.SetComplexityN(count);
}

void UpAndDown(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    InsideTheProgram(count, [&](Program& program) {
        program.SelectOnly(count / 2);
        bool up = false;
        for (auto _ : state) {
            up = !up;
            program.Command(up ? IDC_UP : IDC_DOWN);
        }
    });
    state.SetComplexityN(count);
}

void SortByHeader(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    InsideTheProgram(count, [&](Program& program) {
        // Name, then Target: the two orders differ, so every click moves rows.
        int column = 2;
        for (auto _ : state) {
            column = column == 0 ? 2 : 0;
            NMLISTVIEW click;
            click.hdr.hwndFrom = program.Main().m_list.m_hWnd;
            click.hdr.idFrom = IDC_HOTKEY_LIST;
            click.hdr.code = LVN_COLUMNCLICK;
            click.iSubItem = column;
            ::SendMessageA(program.Main().m_hWnd, WM_NOTIFY, IDC_HOTKEY_LIST, reinterpret_cast<LPARAM>(&click));
        }
    });
    state.SetComplexityN(count);
}

// n rows, every tenth one selected: n / 10 questions answered Yes, one write at the end.
void DeleteEveryTenthRow(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        InsideTheProgram(count, [&](Program& program) {
            MainWindow& main = program.Main();
            main.m_list.ClearSelection();
            for (int row = 0; row < count; row += 10) {
                main.m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
                program.AnswerYes();
            }
            state.ResumeTiming();
            program.Command(IDC_DELETE);
            state.PauseTiming();
            if (main.m_list.GetItemCount() != count - (count + 9) / 10) {
                state.SkipWithError("not every selected row was deleted");
            }
        });
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}

}  // namespace

BENCHMARK(Add)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(Edit)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(DeleteOne)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(UpAndDown)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(SortByHeader)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(DeleteEveryTenthRow)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK_MAIN();
