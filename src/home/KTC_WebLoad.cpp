#include "home/KTC_WebLoad.h"

#include "platform/data/Bundle.h"

#include <array>

namespace {

struct Article {
    const char* title;
    const char* location;
};

struct Section {
    int tag;
    const char* title;
    QList<Article> articles;
};

// The guide table: each article's tag is its position in its section.
const std::array<Section, 5>& guideTable()
{
    static const std::array<Section, 5> table = {{
        {19911023,
         "报名须知",
         {{"报名须知", "baomingxuzhi"},
          {"学车费用", "xuechefeiyong"},
          {"体检事项", "tijianshixiang"},
          {"学车流程", "xuecheliucheng"},
          {"驾校退费", "jiaxiaotuifei"},
          {"作弊与处罚", "zuobiyuchufa"}}},
        {19911024,
         "科二教程",
         {{"考试说明", "kaoshishuoming2"},
          {"考前准备", "kaoqianzhunbei"},
          {"倒车入库", "daocheruku"},
          {"坡道定点停车和起步", "podaodingdian"},
          {"侧方停车", "cefangtingche"},
          {"曲线行驶", "quxianxingshi"},
          {"直角转弯", "zhijiaozhuanwan"}}},
        {19911025,
         "科三教程",
         {{"考试说明", "kaoshishuoming3"},
          {"上车准备", "shangchezhunbei"},
          {"起步", "qibu"},
          {"直线行驶", "zhixianxingshi"},
          {"加减档位", "jiajiandangwei"},
          {"变更车道", "biangengchedao"},
          {"靠边停车", "kaobiantingche"},
          {"通过路口", "tongguolukou"},
          {"通过各区域", "tongguogequyu"},
          {"会车", "huiche"},
          {"超车", "chaoche"},
          {"掉头", "diaotou"},
          {"夜间行驶", "yejianxingshi"},
          {"路考口诀", "lukaokoujue"},
          {"做好七步，路考必过", "zuohaoqibu"},
          {"五招远离路考恐惧", "wuzhaoyuanli"}}},
        {19911026,
         "领照须知",
         {{"领驾照时间和地点", "shijiandidian"},
          {"驾照年审/年检", "nianshen"},
          {"驾照换证", "huanzheng"},
          {"驾照遗失", "yishi"},
          {"驾照挂失", "guashi"}}},
        {19911027,
         "新手上路",
         {{"上路前注意事项", "slqzysx"},
          {"行驶时注意事项", "xsszysx"},
          {"停车时注意事项", "tcszysx"},
          {"日常维护与检查", "rcwhyjc"},
          {"开车十大注意事项", "kaiche"},
          {"车辆基本操作", "cheliang"},
          {"完美刹车的八个技巧", "wanmei"},
          {"行车出现故障如何处理", "xingche"},
          {"特殊路况行车要领", "teshu"},
          {"如何正确停车", "ruhe"},
          {"发生事故如何处理", "fasheng"},
          {"新手上路最容易犯的错", "xinshou"}}},
    }};
    return table;
}

const Section* sectionFor(int tag)
{
    for (const Section& section : guideTable())
        if (section.tag == tag)
            return &section;
    return nullptr;
}

}  // namespace

KTC_WebLoad KTC_WebLoad::webLoadModelWithName(const QString& name, const QString& location, qint64 tag)
{
    KTC_WebLoad record;
    record.str_Name = name;
    record.str_Location = ui::Bundle::main().pathForResource(location, QStringLiteral("html"));
    record.index_Tag = tag;
    return record;
}

QString KTC_WebLoad::sectionTitle(int tag)
{
    const Section* section = sectionFor(tag);
    return section ? QString::fromUtf8(section->title) : QString();
}

QList<KTC_WebLoad> KTC_WebLoad::sectionRecords(int tag)
{
    QList<KTC_WebLoad> records;
    if (const Section* section = sectionFor(tag)) {
        qint64 position = 0;
        for (const Article& article : section->articles)
            records.append(webLoadModelWithName(QString::fromUtf8(article.title), QString::fromLatin1(article.location),
                                                ++position));
    }
    return records;
}

QList<int> KTC_WebLoad::sectionTags()
{
    QList<int> tags;
    for (const Section& section : guideTable())
        tags.append(section.tag);
    return tags;
}
