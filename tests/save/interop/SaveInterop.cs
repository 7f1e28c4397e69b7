// Our save classes as .NET declares them, to prove that save files pass
// between our code and the binary formatter in both directions.
// Built as Assembly-CSharp.exe so the assembly name matches the game's.
// With -define:ENUM_TYPE the boost kind is an enum field, as .NET writes it
// when the field is declared with the enum type.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public enum gameEventType { none = 0, virusAccelerate = 1, productivityAccelerate = 2, mysteriousGift = 3,
    superAccelerate = 4, mysteriousStatue = 5, ads = 6 }

[Serializable]
public class EngineInfo {
    public int id;
    public int earnLv = 1;
    public int productivityLv = 1;
    public int beltLv = 1;
    public int state;
    public int unlockAdsNum;
    public int resetCount;
    public bool isUnlockBoosterButton;
}

[Serializable]
public class EventBuffInfo {
#if ENUM_TYPE
    public gameEventType type;
#else
    public int type;
#endif
    public int times;
    public int totalTime;
}

[Serializable]
public class Archive {
    public int level = 1;
    public string gold = "0";
    public string needExp = "0";
    public int loginNum;
    public long lastOffLineTime;
    public int useBuffNum;
#if EXTRA_FIELDS
    // Fields of a later version of the game, unknown to this one.
    public int futureCounter = 41;
    public string futureNote = "from a later version";
    public double futureRate = 0.25;
    public short futureSmall = -3;
#endif
    public Dictionary<int, EngineInfo> engineDic;
    public List<EventBuffInfo> buffLst;
    public int guideIndex;
    public bool secretAgree;
    public int virusAccelerateNum;
    public int productivityAccelerateNum;
    public int mysteriousGiftNum;
    public int superAccelerateNum;
    public int mysteriousStatueNum;
    public bool isEvaluate;
    public int rejectEvaluateNum;
    public string birthDay;
    public string preLoginDay;
    public int loginDay;
    public string preAutoOpenEvaluateTime;
    public int totalResetCount;
    public bool isNewPlayer;
#if EXTRA_FIELDS
    public char futureMark = 'é';
    public string futureNothing;
#endif
}

static class Program {
    // usage: read SAVE JSON | write SAVE JSON | write-player SAVE | write-reversed SAVE | rewrite SAVE OUT | bench ITERATIONS
    static int Main(string[] args) {
        try {
            switch (args[0]) {
            case "read": File.WriteAllText(args[2], Json(Load(args[1])), new UTF8Encoding(false)); return 0;
            case "write": {
                var a = Sample();
                Store(a, args[1]);
                File.WriteAllText(args[2], Json(a), new UTF8Encoding(false));
                return 0;
            }
            case "write-player": Store(Player(), args[1]); return 0;
            case "write-reversed": Store(Reversed(Player()), args[1]); return 0;
            case "rewrite": Store(Load(args[1]), args[2]); return 0;
            case "bench": Console.WriteLine(Bench(int.Parse(args[1]))); return 0;
            }
        } catch (Exception e) {
            Console.Error.WriteLine(e);
            return 2;
        }
        Console.Error.WriteLine("unknown mode");
        return 1;
    }

    static Archive Load(string path) {
        using (var f = File.OpenRead(path)) return (Archive)new BinaryFormatter().Deserialize(f);
    }

    static void Store(Archive a, string path) {
        using (var f = File.Create(path)) new BinaryFormatter().Serialize(f, a);
    }

    static EventBuffInfo Buff(int type, int times, int totalTime) {
        var b = new EventBuffInfo { times = times, totalTime = totalTime };
#if ENUM_TYPE
        b.type = (gameEventType)type;
#else
        b.type = type;
#endif
        return b;
    }

    // Several lines and boosts with odd values: empty and non-ASCII strings,
    // negative times, extreme integers, a 300-digit gold balance.
    static Archive Sample() {
        var a = new Archive();
        a.level = 37;
        a.gold = new string('9', 300);
        a.needExp = "";
        a.loginNum = int.MaxValue;
        a.lastOffLineTime = long.MinValue + 1;
        a.useBuffNum = -5;
        a.engineDic = new Dictionary<int, EngineInfo>();
        for (int i = 1; i <= 6; i++)
            a.engineDic[i] = new EngineInfo { id = i, earnLv = i * 10, productivityLv = 100, beltLv = -i,
                state = i < 6 ? 2 : 0, unlockAdsNum = i % 3, resetCount = i % 4, isUnlockBoosterButton = i % 2 == 0 };
        a.engineDic[-7] = null;
        a.buffLst = new List<EventBuffInfo> { Buff(1, -30, 120), Buff(4, 0, 0), Buff(6, int.MinValue, int.MaxValue) };
        a.buffLst.Add(null);
        a.buffLst.Add(Buff(99, 5, 5));
        a.guideIndex = 4;
        a.secretAgree = true;
        a.virusAccelerateNum = 1;
        a.productivityAccelerateNum = 2;
        a.mysteriousGiftNum = 3;
        a.superAccelerateNum = 4;
        a.mysteriousStatueNum = 5;
        a.isEvaluate = true;
        a.rejectEvaluateNum = 2;
        a.birthDay = "20240131";
        a.preLoginDay = a.birthDay;
        a.loginDay = 12;
        a.preAutoOpenEvaluateTime = "d\u00e9j\u00e0 \"vu\"\n\u65e5";
        a.totalResetCount = 7;
        a.isNewPlayer = false;
        return a;
    }

    // A player back after ten minutes: three lines, a productivity boost with
    // 40 s left and the standing doubled price with 5000 s.
    static Archive Player() {
        var a = new Archive { level = 5, gold = "1000", needExp = "100", loginNum = 3, guideIndex = 5, secretAgree = true,
            birthDay = "20240131", preLoginDay = "20240131", loginDay = 2, preAutoOpenEvaluateTime = "" };
        a.lastOffLineTime = DateTime.Now.Ticks - 600 * TimeSpan.TicksPerSecond;
        a.engineDic = new Dictionary<int, EngineInfo>();
        for (int i = 1; i <= 3; i++)
            a.engineDic[i] = new EngineInfo { id = i, earnLv = 10, productivityLv = 5, beltLv = 5, state = 2 };
        a.buffLst = new List<EventBuffInfo> { Buff(2, 40, 60), Buff(6, 5000, 999999) };
        return a;
    }

    // The same lines added highest first: the dictionary enumerates, and the formatter writes, in that order.
    static Archive Reversed(Archive a) {
        var lines = new Dictionary<int, EngineInfo>();
        for (int i = 3; i >= 1; i--) lines[i] = a.engineDic[i];
        a.engineDic = lines;
        return a;
    }

    // The record the save benchmark writes: 45 lines and 5 boosts.
    static Archive BenchRecord() {
        var a = new Archive { level = 120, gold = "123456789012345678901234567890", needExp = "98765432109876543210",
            loginNum = 40, lastOffLineTime = 638000000000000000, birthDay = "20240101", preLoginDay = "20240301",
            preAutoOpenEvaluateTime = "20240201" };
        a.engineDic = new Dictionary<int, EngineInfo>();
        for (int i = 1; i <= 45; i++)
            a.engineDic[i] = new EngineInfo { id = i, earnLv = 50 + i, productivityLv = 40 + i, beltLv = 30 + i, state = 2 };
        a.buffLst = new List<EventBuffInfo>();
        for (int i = 1; i <= 5; i++) a.buffLst.Add(Buff(i, 60 * i, 120 * i));
        return a;
    }

    // Nanoseconds per serialization into memory, after warm-up.
    static double Bench(int iterations) {
        var a = BenchRecord();
        var formatter = new BinaryFormatter();
        var stream = new MemoryStream();
        for (int i = 0; i < 2000; i++) { stream.SetLength(0); formatter.Serialize(stream, a); }
        var watch = Stopwatch.StartNew();
        for (int i = 0; i < iterations; i++) { stream.SetLength(0); formatter.Serialize(stream, a); }
        return watch.Elapsed.TotalMilliseconds * 1e6 / iterations;
    }

    static string Json(Archive a) {
        var s = new StringBuilder("{");
        Field(s, "level", a.level); Field(s, "gold", Str(a.gold)); Field(s, "needExp", Str(a.needExp));
        Field(s, "loginNum", a.loginNum); Field(s, "lastOffLineTime", a.lastOffLineTime);
        Field(s, "useBuffNum", a.useBuffNum);
        if (a.engineDic == null) Field(s, "engineDic", "null");
        else {
            var entries = new List<string>();
            foreach (var kv in a.engineDic)
                entries.Add("\"" + kv.Key + "\":" + Engine(kv.Value));
            Field(s, "engineDic", "{" + string.Join(",", entries) + "}");
        }
        if (a.buffLst == null) Field(s, "buffLst", "null");
        else {
            var entries = new List<string>();
            foreach (var b in a.buffLst) entries.Add(Buff(b));
            Field(s, "buffLst", "[" + string.Join(",", entries) + "]");
        }
        Field(s, "guideIndex", a.guideIndex); Field(s, "secretAgree", Bool(a.secretAgree));
        Field(s, "virusAccelerateNum", a.virusAccelerateNum);
        Field(s, "productivityAccelerateNum", a.productivityAccelerateNum);
        Field(s, "mysteriousGiftNum", a.mysteriousGiftNum); Field(s, "superAccelerateNum", a.superAccelerateNum);
        Field(s, "mysteriousStatueNum", a.mysteriousStatueNum); Field(s, "isEvaluate", Bool(a.isEvaluate));
        Field(s, "rejectEvaluateNum", a.rejectEvaluateNum); Field(s, "birthDay", Str(a.birthDay));
        Field(s, "preLoginDay", Str(a.preLoginDay)); Field(s, "loginDay", a.loginDay);
        Field(s, "preAutoOpenEvaluateTime", Str(a.preAutoOpenEvaluateTime));
        Field(s, "totalResetCount", a.totalResetCount); Field(s, "isNewPlayer", Bool(a.isNewPlayer));
        s.Length--;
        return s.Append("}").ToString();
    }

    static string Engine(EngineInfo e) {
        if (e == null) return "null";
        return "{\"id\":" + e.id + ",\"earnLv\":" + e.earnLv + ",\"productivityLv\":" + e.productivityLv +
            ",\"beltLv\":" + e.beltLv + ",\"state\":" + e.state + ",\"unlockAdsNum\":" + e.unlockAdsNum +
            ",\"resetCount\":" + e.resetCount + ",\"isUnlockBoosterButton\":" + Bool(e.isUnlockBoosterButton) + "}";
    }

    static string Buff(EventBuffInfo b) {
        if (b == null) return "null";
        return "{\"type\":" + (int)b.type + ",\"times\":" + b.times + ",\"totalTime\":" + b.totalTime + "}";
    }

    static void Field(StringBuilder s, string name, object value) { s.Append('"').Append(name).Append("\":").Append(value).Append(','); }
    static string Bool(bool b) { return b ? "true" : "false"; }

    static string Str(string v) {
        if (v == null) return "null";
        var s = new StringBuilder("\"");
        foreach (char c in v) {
            if (c == '"' || c == '\\') s.Append('\\').Append(c);
            else if (c < 0x20) s.AppendFormat("\\u{0:x4}", (int)c);
            else s.Append(c);
        }
        return s.Append('"').ToString();
    }
}
