#pragma once

/// The ids of the messages between the game and its server. docs/server.md lists their bodies.
struct BingoNetPrt {
  enum : int {
    Register = 1,
    Login = 2,
    ComitFirendInviteCode = 3,
    GetInivtReward = 4,
    HeartBet = 5,
    UpdatePlayerDetail = 6,
    GetPlayerDetail = 7,
    LoginOut = 8,
    GetRankList = 9,
    PlayerEventSync = 10,
    PlayerGetRankRward = 11,
    PlayerChangeBaseInfo = 12,
    PlayerChargeRecoder = 13,
    GetPlayerFriends = 14,
    GetPlayerAllMessage = 15,
    PlayerMessage = 16,
    PlayerOpretionMessage = 17,
    PlayerChangeRelation = 18,
    ReConnectServer = 19,
    SearchPlayer = 20,
    LikeOtherPlayer = 21,
    ForceOfflinePlayer = 22,
    HavePlayerGetBingo = 23,
    PlayerInGameStateChange = 24,
  };
};

/// The "Code" of a reply.
struct NetworkCode {
  enum : int {
    FailCode = 0,
    SuccessCode = 1,
    NotFindUserCode = 2,
    JosnErrorCode = 3,
    CanIgnoreCode = 4,
    OtherErrorCode = 5,
    EmptyResultCode = 6,
  };
};

/// Changes of the connection. They travel through the same queue as the messages, under ids of their own.
struct NetWorkProtocal {
  enum : int { Connect = 100, ConnectError = 101, Exception = 103, Disconnect = 104 };

  static constexpr bool isNetProtocal(int id) {
    return id == Connect || id == ConnectError || id == Exception || id == Disconnect;
  }
};
